// Cost of `tandrel-routes check` on a route file held in memory (reading it
// with the plug-in's reader, checking it, writing every finding's line) for
// 1,000 and kMaxRoutes routes, to show that it grows linearly: prints the
// CPU ns per route at each size and their ratio, against the target of 1.5x
// (CPU time, as load from elsewhere on the machine stretches wall-clock time).
// The bench keeps freed memory in the process (glibc would otherwise hand the
// larger table's few megabytes back to the kernel after every run and fault
// them in again on the next, which only the larger size pays): runs then
// measure the check, not page faults. A one-shot run of the program faults in
// memory in proportion to the routes either way.
// Every block of 16 routes holds a loop of three channels, a channel feeding
// itself, a chain running on into the next block (so one chain crosses the
// whole file), a contested target, a fan-out, a scale and an offset outside
// the route editor's sliders and two wrong labels.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/native/MedianReporter.h"
#include "config/Latin1Codec.h"
#include "config/RouteFile.h"
#include "mirror/Limits.h"
#include "mirror/RouteLabel.h"
#include "tools/routes/RouteCheck.h"
#include "tools/routes/RouteFileInput.h"

namespace tandrel {
namespace {

constexpr std::array<int32_t, 2> kRouteCounts{1000, kMaxRoutes};
constexpr double kMinSecondsPerRun = 0.3;
constexpr int kRepetitions = 5;
constexpr double kTargetRatio =
    1.5;  // ns per route at kMaxRoutes over ns per route at 1,000, at most
constexpr int32_t kBlock = 16;

std::vector<RouteEntry> MixedRoutes(int32_t count) {
  std::vector<RouteEntry> routes;
  for (int32_t b = 1; static_cast<int32_t>(routes.size()) < count; b += kBlock) {
    const std::vector<RouteEntry> block{
        MakeRoute(b, b + 1, 100, 0, false),
        MakeRoute(b + 1, b + 2, 50, 10, false),  // loop b, b+1, b+2
        MakeRoute(b + 2, b, 100, 0, true),
        MakeRoute(b + 3, b + 4, 100, 0, false),  // chain b+3..b+7
        MakeRoute(b + 4, b + 5, 100, -5, false),
        MakeRoute(b + 5, b + 6, 100, 0, false),
        MakeRoute(b + 6, b + 7, 100, 0, false),
        MakeRoute(b + 8, b + 10, 100, 0, false),  // contested b+10
        MakeRoute(b + 9, b + 10, 100, 0, true),
        MakeRoute(b + 11, b + 11, 100, 0, false),  // itself
        MakeRoute(b + 12, b + 13, 100, 0, false),
        MakeRoute(b + 12, b + 14, 100, 0, false),  // fan-out
        MakeRoute(b + 12, b + 15, 100, 0, false),
        MakeRoute(b + 7, b + kBlock + 3, 100, 0, false),  // next block
        MakeRoute(b + 13, b + 12, 201, 0, false),
        MakeRoute(b + 14, b + 9, 100, -129, false),
    };
    for (const RouteEntry& route : block) {
      if (static_cast<int32_t>(routes.size()) < count) {
        routes.push_back(route);
      }
    }
  }
  // Two wrong labels a block: one repeated from the route before, one stale.
  for (size_t i = 1; i < routes.size(); i += kBlock) {
    routes[i].Label = routes[i - 1].Label;
    if (i + 3 < routes.size()) {
      routes[i + 3].Label = u"old label";
    }
  }
  return routes;
}

std::string Name(int32_t count) { return "Check/" + std::to_string(count); }

void BenchCheck(benchmark::State& state, int32_t count) {
  const std::string bytes = config::WriteRouteFile(MixedRoutes(count), config::Latin1Codec());
  size_t findings = 0;
  for (auto _ : state) {
    const routes::LoadedRoutes loaded = routes::ReadRoutes(bytes, "bench.dmxChannelTandrel");
    const routes::CheckResult result = routes::CheckRoutes(loaded.routes, kMaxChannels);
    std::string text;
    for (const routes::Finding& finding : result.findings) {
      text.append(finding.Line()).push_back('\n');
    }
    findings = result.findings.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["findings"] = static_cast<double>(findings);
}

void PrintSummary(const bench::MedianReporter& reporter) {
  std::printf("\ncheck (read, check, write the findings), median CPU ns (wall-clock ns beside)\n");
  std::printf("%8s %14s %12s %14s\n", "routes", "per check", "per route", "wall-clock");
  std::array<double, kRouteCounts.size()> perRoute{};
  for (size_t i = 0; i < kRouteCounts.size(); ++i) {
    const double ns = reporter.CpuNsPer(Name(kRouteCounts[i]));
    perRoute[i] = ns > 0 ? ns / kRouteCounts[i] : -1.0;
    std::printf("%8d %14.0f %12.1f %14.0f\n", kRouteCounts[i], ns, perRoute[i],
                reporter.NsPer(Name(kRouteCounts[i])));
  }
  if (perRoute.front() > 0 && perRoute.back() > 0) {
    const double ratio = perRoute.back() / perRoute.front();
    std::printf("per route at %d / per route at %d = %.2fx (target: at most %.1fx) %s\n",
                kRouteCounts.back(), kRouteCounts.front(), ratio, kTargetRatio,
                ratio <= kTargetRatio ? "ok" : "MISSED");
  }
}

}  // namespace
}  // namespace tandrel

int main(int argc, char** argv) {
  using namespace tandrel;
  constexpr int kKeepBytes = 1 << 30;
  constexpr int kLargestHeapBlock = 32 << 20;  // glibc's highest mmap threshold on 64 bits
  mallopt(M_TRIM_THRESHOLD, kKeepBytes);
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
  for (int32_t count : kRouteCounts) {
    benchmark::RegisterBenchmark(Name(count).c_str(), BenchCheck, count)
        ->Unit(benchmark::kNanosecond)
        ->MinTime(kMinSecondsPerRun)
        ->Repetitions(kRepetitions);
  }
  bench::MedianReporter reporter;
  if (!bench::RunBenchmarks(argc, argv, reporter)) return 1;
  PrintSummary(reporter);
  return 0;
}
