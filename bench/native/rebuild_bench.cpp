// Cost of rebuilding the route table from the list lines, for 1, 512 and
// kMaxRoutes lines with as many records: RebuildFromLines (a plain scan for
// tables of up to 64 records, a hash table from label to records above that)
// side by side with the literal rebuild, which scans the whole table for every
// line. Every label is distinct; the table holds the routes in the order they
// were made, the lines list them shuffled (a fixed seed, so every run sees the
// same order). Prints ns per rebuild and the ratio literal/ours at each size,
// against the targets.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/native/MedianReporter.h"
#include "mirror/Limits.h"
#include "mirror/RouteLabel.h"
#include "mirror/RouteSync.h"
#include "mirror/RouteTable.h"

namespace tandrel {
namespace {

constexpr std::array<int32_t, 3> kLineCounts{1, 512, kMaxRoutes};
constexpr double kMinSecondsPerRun = 0.2;
constexpr int kRepetitions = 5;
// The literal rebuild of a full list takes about a billion label comparisons,
// seconds each: that one runs kSlowIterations rebuilds, once, instead of for
// kMinSecondsPerRun with repetitions.
constexpr int32_t kSlowLineCount = kMaxRoutes;
constexpr benchmark::IterationCount kSlowIterations = 2;
constexpr uint32_t kShuffleSeed = 20240611;
// Distinct (source, target) pairs: kSourcesPerTarget sources per target.
constexpr int32_t kSourcesPerTarget = 512;
constexpr double kLargeTargetRatio = 100.0;  // literal/ours at kMaxRoutes lines, at least
constexpr double kSmallTargetRatio = 1.0;    // literal/ours at 1 line, at least

// The literal rebuild: every line compared with every record, each match
// copied to the next slot. n < count guards the end, which repeated labels
// could otherwise pass; with the distinct labels here it never comes into play.
[[gnu::noinline]] std::vector<RouteEntry> LiteralRebuild(const std::vector<std::u16string>& lines,
                                                         const RouteTable& table) {
  const size_t count = lines.size();
  std::vector<RouteEntry> result(count);
  size_t n = 0;
  for (size_t line = 0; line < count; ++line) {
    for (int32_t record = 0; record < table.size(); ++record) {
      if (table[record].Label == lines[line] && n < count) {
        result[n] = table[record];
        ++n;
      }
    }
  }
  return result;
}

struct Input {
  RouteTable table;
  std::vector<std::u16string> lines;
};

Input InputOf(int32_t count) {
  std::vector<RouteEntry> routes;
  routes.reserve(static_cast<size_t>(count));
  for (int32_t index = 0; index < count; ++index) {
    routes.push_back(
        MakeRoute(1 + index % kSourcesPerTarget, 1 + index / kSourcesPerTarget, 100, 0, false));
  }
  std::vector<std::u16string> lines;
  lines.reserve(routes.size());
  for (const RouteEntry& route : routes) {
    lines.push_back(route.Label);
  }
  std::shuffle(lines.begin(), lines.end(), std::mt19937(kShuffleSeed));
  return Input{RouteTable(std::move(routes)), std::move(lines)};
}

// The last result of each benchmark, to show that both rebuilds agree.
std::map<std::string, std::vector<RouteEntry>>& Results() {
  static std::map<std::string, std::vector<RouteEntry>> results;
  return results;
}

template <auto Rebuild>
void BenchRebuild(benchmark::State& state, int32_t count, const std::string& name) {
  const Input input = InputOf(count);
  std::vector<RouteEntry> result;
  for (auto _ : state) {
    result = Rebuild(input.lines, input.table);
    benchmark::DoNotOptimize(result.data());
  }
  Results()[name] = std::move(result);
}

std::string OursName(int32_t count) { return "Ours/" + std::to_string(count); }
std::string LiteralName(int32_t count) { return "Literal/" + std::to_string(count); }

using CollectingReporter = tandrel::bench::MedianReporter;

const char* Verdict(bool met) { return met ? "ok" : "MISSED"; }

void PrintSummary(const CollectingReporter& reporter) {
  std::printf("\nns per rebuild, distinct labels, lines shuffled against the table\n");
  std::printf("%8s %14s %16s %14s %8s\n", "lines", "ours", "literal", "literal/ours", "agree");
  for (int32_t count : kLineCounts) {
    const double ours = reporter.NsPer(OursName(count));
    const double literal = reporter.NsPer(LiteralName(count));
    if (ours <= 0 || literal <= 0) {
      std::printf("%8d %14s %16s %14s %8s\n", count, "-", "-", "-", "-");
      continue;
    }
    const bool agree = Results()[OursName(count)] == Results()[LiteralName(count)];
    std::printf("%8d %14.1f %16.1f %13.1fx %8s\n", count, ours, literal, literal / ours,
                agree ? "yes" : "NO");
  }

  auto ratioAt = [&reporter](int32_t count) {
    const double ours = reporter.NsPer(OursName(count));
    const double literal = reporter.NsPer(LiteralName(count));
    return ours > 0 && literal > 0 ? literal / ours : -1.0;
  };
  if (const double ratio = ratioAt(kLineCounts.back()); ratio > 0) {
    std::printf("literal/ours at %d lines = %.1fx (target: at least %.0fx) %s\n",
                kLineCounts.back(), ratio, kLargeTargetRatio, Verdict(ratio >= kLargeTargetRatio));
  }
  if (const double ratio = ratioAt(kLineCounts.front()); ratio > 0) {
    std::printf("literal/ours at %d line = %.2fx (target: at least %.1fx, no slower) %s\n",
                kLineCounts.front(), ratio, kSmallTargetRatio, Verdict(ratio >= kSmallTargetRatio));
  }
}

}  // namespace
}  // namespace tandrel

int main(int argc, char** argv) {
  using namespace tandrel;
  for (int32_t count : kLineCounts) {
    benchmark::RegisterBenchmark(OursName(count).c_str(), BenchRebuild<RebuildFromLines>, count,
                                 OursName(count))
        ->Unit(benchmark::kNanosecond)
        ->MinTime(kMinSecondsPerRun)
        ->Repetitions(kRepetitions);
    auto* literal =
        benchmark::RegisterBenchmark(LiteralName(count).c_str(), BenchRebuild<LiteralRebuild>,
                                     count, LiteralName(count))
            ->Unit(benchmark::kNanosecond);
    if (count >= kSlowLineCount) {
      literal->Iterations(kSlowIterations);
    } else {
      literal->MinTime(kMinSecondsPerRun)->Repetitions(kRepetitions);
    }
  }
  // Runs of the two rebuilds take turns in random order, so that load from
  // elsewhere on the machine falls on both alike; a flag given on the command
  // line comes later and wins.
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args(argv, argv + argc);
  args.insert(args.begin() + 1, interleave);
  int argCount = static_cast<int>(args.size());
  benchmark::Initialize(&argCount, args.data());
  if (benchmark::ReportUnrecognizedArguments(argCount, args.data())) {
    return 1;
  }
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  PrintSummary(reporter);
  return 0;
}
