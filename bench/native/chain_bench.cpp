// A chain of routes mirrored end to end through a host that, like the real
// one, reports every SetChannel back from within the call: a chain as deep as
// the engine lets reports nest, and one of kMaxRoutes routes. Prints the time
// per report of each, their ratio (the long chain should cost about the same
// per report), and how deep the stack got: reports nested at most, and the
// bytes of stack between the outermost report and the deepest SetChannel.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "bench/native/MedianReporter.h"
#include "mirror/HostPort.h"
#include "mirror/Limits.h"
#include "mirror/MirrorEngine.h"
#include "mirror/RouteTable.h"

namespace tandrel {
namespace {

constexpr double kMinSecondsPerRun = 0.3;
constexpr int kRepetitions = 3;
constexpr int32_t kFirstValue = 200;

RouteTable ChainOf(int32_t routes) {
  std::vector<RouteEntry> chain;
  for (int32_t channel = kFirstChannel; channel < kFirstChannel + routes; ++channel) {
    RouteEntry route;
    route.SourceChannel = channel;
    route.TargetChannel = channel + 1;
    route.ScalePercent = static_cast<int16_t>(kPercentBase);
    chain.push_back(route);
  }
  return RouteTable(std::move(chain));
}

// Re-enters the engine from SetChannel, and notes how deep the stack got.
class NestingHost : public HostPort, public ActivityLamp {
 public:
  explicit NestingHost(const RouteTable& table) : table_(table) {}

  HostStatus Mirror(int32_t channel, int32_t value) {
    const char top = 0;
    top_ = &top;
    return engine_.Report(&table_, *this, *this, channel, value);
  }
  HostStatus UserInteraction() override { return kHostOk; }
  HostStatus SetChannel(int32_t channel, int32_t value) override {
    const char here = 0;
    peakStackBytes_ = std::max(peakStackBytes_, top_ - &here);
    peakDepth_ = std::max(peakDepth_, engine_.depth());
    ++reports_;
    return engine_.Report(&table_, *this, *this, channel, value);
  }
  void Light() override { benchmark::ClobberMemory(); }

  int64_t reports() const { return reports_; }
  int peakDepth() const { return peakDepth_; }
  std::ptrdiff_t peakStackBytes() const { return peakStackBytes_; }

 private:
  const RouteTable& table_;
  MirrorEngine engine_;
  const char* top_ = nullptr;
  std::ptrdiff_t peakStackBytes_ = 0;
  int peakDepth_ = 0;
  int64_t reports_ = 0;
};

struct Peak {
  int depth = 0;
  std::ptrdiff_t stackBytes = 0;
};
Peak g_shortPeak, g_longPeak;

void Chain(benchmark::State& state, int32_t routes, Peak& peak) {
  const RouteTable table = ChainOf(routes);
  NestingHost host(table);
  for (auto _ : state) {
    benchmark::DoNotOptimize(host.Mirror(kFirstChannel, kFirstValue));
  }
  // Per report: one per route, plus the first.
  state.SetItemsProcessed(state.iterations() * (routes + 1));
  state.counters["ns_per_report"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * (routes + 1),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  peak = {host.peakDepth(), host.peakStackBytes()};
}

void ShortChain(benchmark::State& state) { Chain(state, kMaxNestedReports, g_shortPeak); }
void LongChain(benchmark::State& state) { Chain(state, kMaxRoutes, g_longPeak); }

BENCHMARK(ShortChain)->MinTime(kMinSecondsPerRun)->Repetitions(kRepetitions);
BENCHMARK(LongChain)->MinTime(kMinSecondsPerRun)->Repetitions(kRepetitions);

}  // namespace
}  // namespace tandrel

int main(int argc, char** argv) {
  tandrel::bench::MedianReporter reporter;
  if (!tandrel::bench::RunBenchmarks(argc, argv, reporter)) return 1;
  const double shortNs = reporter.NsPer("ShortChain") / (tandrel::kMaxNestedReports + 1);
  const double longNs = reporter.NsPer("LongChain") / (tandrel::kMaxRoutes + 1);
  if (shortNs > 0 && longNs > 0) {
    std::printf(
        "\nchain of %d routes: %.1f ns per report, reports nested at most %d, %td bytes of stack\n",
        tandrel::kMaxNestedReports, shortNs, tandrel::g_shortPeak.depth,
        tandrel::g_shortPeak.stackBytes);
    std::printf(
        "chain of %d routes: %.1f ns per report, reports nested at most %d, %td bytes of stack\n",
        tandrel::kMaxRoutes, longNs, tandrel::g_longPeak.depth, tandrel::g_longPeak.stackBytes);
    std::printf("long / short per report: %.2fx\n", longNs / shortNs);
  }
  return 0;
}
