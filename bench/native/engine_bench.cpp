// Cost of one report that matches one route, in tables of 1, 512 and kMaxRoutes
// routes: the engine's indexed lookup side by side with a plain scan of every
// route. Prints a summary of ns per report and the ratios that matter: the
// engine should cost about the same whatever the table size. Then the same
// tables with every route curved and limited against the plain ones: a curve
// is a table built with the route table, so a report should cost the same.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/native/MedianReporter.h"
#include "mirror/HostPort.h"
#include "mirror/Limits.h"
#include "mirror/MirrorEngine.h"
#include "mirror/MirrorRule.h"
#include "mirror/RouteTable.h"

namespace tandrel {
namespace {

constexpr std::array<int32_t, 3> kTableSizes{1, 512, kMaxRoutes};
constexpr int32_t kReportedChannel = 1;
constexpr double kMinSecondsPerRun = 0.3;
constexpr int kRepetitions = 3;

// A host that does nothing, but not so visibly that the compiler drops the calls.
class QuietHost : public HostPort, public ActivityLamp {
 public:
  HostStatus UserInteraction() override { return kHostOk; }
  HostStatus SetChannel(int32_t channel, int32_t value) override {
    benchmark::DoNotOptimize(channel);
    benchmark::DoNotOptimize(value);
    return kHostOk;
  }
  void Light() override { benchmark::ClobberMemory(); }
};

// size routes; only the last one watches the reported channel, every other
// route watches a channel of its own.
RouteTable TableOf(int32_t size, bool shaped = false) {
  std::vector<RouteEntry> routes(static_cast<size_t>(size));
  for (int32_t index = 0; index < size; ++index) {
    RouteEntry& route = routes[static_cast<size_t>(index)];
    route.SourceChannel = kReportedChannel + 1 + index;
    route.TargetChannel = kMaxChannels;
    route.ScalePercent = 50;
    route.Offset = 10;
    if (shaped) {
      // The four curves in turn, each with its own limits, so the routes
      // do not all share one shape.
      static const RouteCurve kCurves[] = {{CurveKind::Square, {}},
                                           {CurveKind::Root, {}},
                                           {CurveKind::S, {}},
                                           {CurveKind::Points, {{0, 0}, {128, 40}, {255, 255}}}};
      route.Extras.Curve = kCurves[static_cast<size_t>(index) % std::size(kCurves)];
      route.Extras.Low = static_cast<uint8_t>(index % 50);
      route.Extras.High = static_cast<uint8_t>(kDmxMax - index % 40);
    }
  }
  routes.back().SourceChannel = kReportedChannel;
  return RouteTable(std::move(routes));
}

// What a report costs without the index: look at every route. Kept out of line,
// like the engine in its library, so both reach the host through virtual calls.
[[gnu::noinline]] HostStatus LinearReport(const RouteTable& table, HostPort& host,
                                          ActivityLamp& lamp, int32_t channel, int32_t value) {
  lamp.Light();
  if (const HostStatus status = host.UserInteraction(); Failed(status)) {
    return status;
  }
  for (const RouteEntry& route : table.entries()) {
    if (route.SourceChannel == channel) {
      if (const HostStatus status =
              host.SetChannel(route.TargetChannel, ComputeMirrorValue(route, value));
          Failed(status)) {
        return status;
      }
    }
  }
  return kHostOk;
}

void BenchEngine(benchmark::State& state, int32_t size, bool shaped) {
  const RouteTable table = TableOf(size, shaped);
  QuietHost host;
  MirrorEngine engine;
  int32_t value = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine.Report(&table, host, host, kReportedChannel, value));
    value = (value + 1) & kDmxMax;
  }
}

void BenchLinear(benchmark::State& state, int32_t size) {
  const RouteTable table = TableOf(size);
  QuietHost host;
  int32_t value = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(LinearReport(table, host, host, kReportedChannel, value));
    value = (value + 1) & kDmxMax;
  }
}

std::string EngineName(int32_t size) { return "Engine/" + std::to_string(size); }
std::string ShapedName(int32_t size) { return "EngineCurvedLimited/" + std::to_string(size); }
std::string LinearName(int32_t size) { return "LinearScan/" + std::to_string(size); }

using CollectingReporter = tandrel::bench::MedianReporter;

void PrintSummary(const CollectingReporter& reporter) {
  std::printf("\nns per report with one matching route (median of %d runs)\n", kRepetitions);
  std::printf("%8s %12s %12s %14s\n", "routes", "engine", "linear scan", "linear/engine");
  for (int32_t size : kTableSizes) {
    const double engine = reporter.NsPer(EngineName(size));
    const double linear = reporter.NsPer(LinearName(size));
    if (engine <= 0 || linear <= 0) {
      std::printf("%8d %12s %12s %14s\n", size, "-", "-", "-");
      continue;
    }
    std::printf("%8d %12.1f %12.1f %13.1fx\n", size, engine, linear, linear / engine);
  }
  const double smallest = reporter.NsPer(EngineName(kTableSizes.front()));
  const double largest = reporter.NsPer(EngineName(kTableSizes.back()));
  if (smallest > 0 && largest > 0) {
    constexpr double kTargetRatio = 1.5;
    const double ratio = largest / smallest;
    std::printf("engine(%d) / engine(%d) = %.2fx (target: within %.1fx) %s\n", kTableSizes.back(),
                kTableSizes.front(), ratio, kTargetRatio, ratio <= kTargetRatio ? "ok" : "MISSED");
  }
  std::printf("\nns per report, every route curved and limited against plain routes\n");
  std::printf("%8s %12s %12s %14s\n", "routes", "plain", "curved", "curved/plain");
  constexpr double kShapedTarget = 1.1;
  for (int32_t size : kTableSizes) {
    const double plain = reporter.NsPer(EngineName(size));
    const double shaped = reporter.NsPer(ShapedName(size));
    if (plain <= 0 || shaped <= 0) continue;
    std::printf("%8d %12.1f %12.1f %13.2fx (target: within %.1fx) %s\n", size, plain, shaped,
                shaped / plain, kShapedTarget, shaped / plain <= kShapedTarget ? "ok" : "MISSED");
  }
}

}  // namespace
}  // namespace tandrel

int main(int argc, char** argv) {
  using namespace tandrel;
  for (int32_t size : kTableSizes) {
    for (auto* bench :
         {benchmark::RegisterBenchmark(EngineName(size).c_str(), BenchEngine, size, false),
          benchmark::RegisterBenchmark(ShapedName(size).c_str(), BenchEngine, size, true),
          benchmark::RegisterBenchmark(LinearName(size).c_str(), BenchLinear, size)}) {
      bench->Unit(benchmark::kNanosecond)->MinTime(kMinSecondsPerRun)->Repetitions(kRepetitions);
    }
  }
  CollectingReporter reporter;
  if (!tandrel::bench::RunBenchmarks(argc, argv, reporter)) return 1;
  PrintSummary(reporter);
  return 0;
}
