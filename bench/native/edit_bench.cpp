// The configuration list's commands at kMaxRoutes routes, as the windows run
// them: 10,000 selected lines removed (the command, then update_werte: the
// table follows the list and the step is recorded), that removal undone and
// redone, and a find by text and by channel; side by side with "OK" on the
// unchanged list (the table rebuilt from the list, and the history finding
// nothing to record) and with the bare rebuild every "OK" cost before there
// was a history. Prints ms per command, each as a multiple of the bare
// rebuild, the bytes the history keeps for the removal, and whether each
// command stays well under a second (under a tenth of one, wall time).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/native/MedianReporter.h"
#include "mirror/Limits.h"
#include "mirror/PluginState.h"
#include "mirror/RouteFind.h"
#include "mirror/RouteLabel.h"
#include "mirror/RouteList.h"
#include "mirror/RouteSync.h"

namespace tandrel {
namespace {

constexpr int32_t kRemovedLines = 10000;
constexpr double kMinSecondsPerRun = 0.5;
constexpr int kRepetitions = 5;
constexpr double kNsPerMs = 1e6;
// "Well under a second": a tenth of one.
constexpr double kTargetMs = 100.0;
// Every kNamedEvery-th route carries a name and a curve, as a rig's dimmers might.
constexpr int32_t kNamedEvery = 8;
constexpr int32_t kSourcesPerTarget = 512;

std::vector<RouteEntry> Patch() {
  std::vector<RouteEntry> routes;
  routes.reserve(static_cast<size_t>(kMaxRoutes));
  for (int32_t index = 0; index < kMaxRoutes; ++index) {
    const int32_t source = 1 + index % kSourcesPerTarget;
    const int32_t target = 1 + kSourcesPerTarget + index / kSourcesPerTarget;
    if (index % kNamedEvery == 0) {
      routes.push_back(MakeRoute(
          source, target, 100, 0, false,
          {{CurveKind::Square, {}}, 10, 200, u"Dimmer " + DecimalText(index) + u" wash"}));
    } else {
      routes.push_back(MakeRoute(source, target, 100 - index % 50, index % 20, index % 3 == 0));
    }
  }
  return routes;
}

// 10,000 lines spread over the whole list, as Ctrl and Shift clicks leave them.
std::vector<int32_t> Selection() {
  std::vector<int32_t> lines;
  for (int32_t k = 0; k < kRemovedLines; ++k) {
    lines.push_back(static_cast<int32_t>(int64_t{k} * kMaxRoutes / kRemovedLines));
  }
  return lines;
}

// The configuration window's state after "Load" of the patch and "OK".
struct Loaded {
  Loaded() {
    state.ConfigurationCreated(kMaxChannels);
    list.Load(Patch());
    list.Synchronise();
  }
  PluginState state;
  RouteList list{state};
};

size_t& RemovalBytes() {
  static size_t bytes = 0;
  return bytes;
}

void Remove(benchmark::State& bench) {
  Loaded loaded;
  const std::vector<int32_t> selection = Selection();
  for (auto _ : bench) {
    loaded.list.Remove(selection);
    loaded.list.Synchronise();
    bench.PauseTiming();
    RemovalBytes() = loaded.list.history().StepBytes();
    loaded.list.Undo();
    bench.ResumeTiming();
  }
}

void Undo(benchmark::State& bench) {
  Loaded loaded;
  const std::vector<int32_t> selection = Selection();
  for (auto _ : bench) {
    bench.PauseTiming();
    loaded.list.Remove(selection);
    loaded.list.Synchronise();
    bench.ResumeTiming();
    benchmark::DoNotOptimize(loaded.list.Undo().done);
  }
}

void Redo(benchmark::State& bench) {
  Loaded loaded;
  loaded.list.Remove(Selection());
  loaded.list.Synchronise();
  loaded.list.Undo();
  for (auto _ : bench) {
    benchmark::DoNotOptimize(loaded.list.Redo().done);
    bench.PauseTiming();
    loaded.list.Undo();
    bench.ResumeTiming();
  }
}

void Ok(benchmark::State& bench) {
  Loaded loaded;
  for (auto _ : bench) benchmark::DoNotOptimize(loaded.list.Synchronise());
}

void BareRebuild(benchmark::State& bench) {
  Loaded loaded;
  RouteTable table = *loaded.state.table();
  for (auto _ : bench) {
    table = RouteTable(RebuildFromLines(loaded.list.lines(), table));
    benchmark::DoNotOptimize(table.size());
  }
}

template <bool ByChannel>
void Find(benchmark::State& bench) {
  Loaded loaded;
  // A word in every eighth route's name; a channel that is the source of 64 routes.
  const std::u16string text = ByChannel ? u"300" : u"WASH";
  size_t found = 0;
  for (auto _ : bench) {
    found = FindRoutes(loaded.list.lines(), loaded.state.table(), text).size();
    benchmark::DoNotOptimize(found);
  }
  bench.counters["matches"] = static_cast<double>(found);
}

void PrintSummary(const bench::MedianReporter& reporter) {
  const double bare = reporter.NsPer("BareRebuild");
  std::printf("\n%d routes; %d lines removed, spread over the list\n", kMaxRoutes, kRemovedLines);
  std::printf("%-22s %10s %10s %14s %16s\n", "command", "ms", "cpu ms", "x bare rebuild",
              "well under 1 s");
  const struct {
    const char* name;
    const char* shown;
  } rows[] = {
      {"BareRebuild", "bare rebuild (old OK)"},
      {"Ok", "OK, nothing changed"},
      {"Remove", "remove 10,000 lines"},
      {"Undo", "undo the removal"},
      {"Redo", "redo the removal"},
      {"FindText", "find text"},
      {"FindChannel", "find a channel"},
  };
  for (const auto& row : rows) {
    const double ns = reporter.NsPer(row.name);
    if (ns <= 0) continue;
    const double ms = ns / kNsPerMs;
    std::printf("%-22s %10.2f %10.2f %13.2fx %16s\n", row.shown, ms,
                reporter.CpuNsPer(row.name) / kNsPerMs, bare > 0 ? ns / bare : -1.0,
                ms < kTargetMs ? "ok" : "MISSED");
  }
  std::printf("history kept for the removal: %.2f MiB (bound %.0f MiB)\n",
              static_cast<double>(RemovalBytes()) / (1 << 20),
              static_cast<double>(kMaxUndoBytes) / (1 << 20));
}

}  // namespace
}  // namespace tandrel

int main(int argc, char** argv) {
  using namespace tandrel;
  const struct {
    const char* name;
    void (*run)(benchmark::State&);
  } benches[] = {{"BareRebuild", BareRebuild},
                 {"Ok", Ok},
                 {"Remove", Remove},
                 {"Undo", Undo},
                 {"Redo", Redo},
                 {"FindText", Find<false>},
                 {"FindChannel", Find<true>}};
  for (const auto& bench : benches) {
    benchmark::RegisterBenchmark(bench.name, bench.run)
        ->Unit(benchmark::kNanosecond)
        ->MinTime(kMinSecondsPerRun)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
  }
  bench::MedianReporter reporter;
  if (!bench::RunBenchmarks(argc, argv, reporter)) return 1;
  PrintSummary(reporter);
  return 0;
}
