// Cost of reading and writing a full route file: kMaxRoutes routes as the
// route editor makes them (labels from MakeRoute, offsets and inverts mixed),
// labels through the Latin-1 codec. Prints the file's size and the median ms
// per read and per write.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bench/native/MedianReporter.h"
#include "config/Latin1Codec.h"
#include "config/RouteFile.h"
#include "mirror/Limits.h"
#include "mirror/RouteLabel.h"

namespace tandrel {
namespace {

constexpr double kMinSecondsPerRun = 0.3;
constexpr int kRepetitions = 5;
// Distinct (source, target) pairs: kSourcesPerTarget sources per target.
constexpr int32_t kSourcesPerTarget = 512;
constexpr int32_t kScaleSpread = 201;   // scales 0..200, as the editor offers
constexpr int32_t kOffsetSpread = 257;  // offsets -128..128
constexpr int32_t kLowestOffset = -128;
constexpr double kNsPerMs = 1e6;
const char* const kReadName = "Read";
const char* const kWriteName = "Write";

std::vector<RouteEntry> FullTable() {
  std::vector<RouteEntry> routes;
  routes.reserve(static_cast<size_t>(kMaxRoutes));
  for (int32_t index = 0; index < kMaxRoutes; ++index) {
    routes.push_back(MakeRoute(1 + index % kSourcesPerTarget, 1 + index / kSourcesPerTarget,
                               index % kScaleSpread, kLowestOffset + index % kOffsetSpread,
                               index % 2 == 1));
  }
  return routes;
}

const std::vector<RouteEntry>& Routes() {
  static const std::vector<RouteEntry> routes = FullTable();
  return routes;
}

const std::string& FileBytes() {
  static const std::string bytes = config::WriteRouteFile(Routes(), config::Latin1Codec());
  return bytes;
}

void BenchRead(benchmark::State& state) {
  const config::Latin1Codec codec;
  const std::string& bytes = FileBytes();
  for (auto _ : state) {
    config::ReadResult result = config::ReadRouteFile(bytes, codec);
    benchmark::DoNotOptimize(result.routes.data());
    if (result.failure || result.routes.size() != Routes().size()) {
      state.SkipWithError("the file did not read back");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(bytes.size()));
}

void BenchWrite(benchmark::State& state) {
  const config::Latin1Codec codec;
  for (auto _ : state) {
    std::string bytes = config::WriteRouteFile(Routes(), codec);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(FileBytes().size()));
}

void PrintSummary(const bench::MedianReporter& reporter) {
  std::printf("\nroute file of %d routes: %zu bytes\n", kMaxRoutes, FileBytes().size());
  for (const char* name : {kReadName, kWriteName}) {
    const double ns = reporter.NsPer(name);
    if (ns > 0) {
      std::printf("%-6s %8.3f ms per file (median)\n", name, ns / kNsPerMs);
    }
  }
}

}  // namespace
}  // namespace tandrel

int main(int argc, char** argv) {
  using namespace tandrel;
  const bool readsBack =
      config::ReadRouteFile(FileBytes(), config::Latin1Codec()).routes == Routes();
  if (!readsBack) {
    std::fprintf(stderr, "file_bench: the written file does not read back as the same routes\n");
    return 1;
  }
  for (auto [name, function] :
       {std::pair{kReadName, &BenchRead}, std::pair{kWriteName, &BenchWrite}}) {
    benchmark::RegisterBenchmark(name, function)
        ->Unit(benchmark::kNanosecond)
        ->MinTime(kMinSecondsPerRun)
        ->Repetitions(kRepetitions);
  }
  bench::MedianReporter reporter;
  if (!bench::RunBenchmarks(argc, argv, reporter)) return 1;
  PrintSummary(reporter);
  return 0;
}
