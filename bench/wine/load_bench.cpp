// Loading a 32,767-route file through the configuration window's "Load" (the
// real dialog, file, reader and list box) against loading a one-route file in
// the same run; the difference is what the routes themselves cost. Medians
// of several loads each, since the machine is shared and noisy.
//
//   load_bench.exe [rounds]
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bench/wine/BenchArguments.h"
#include "bench/wine/WindowBench.h"
#include "mirror/Limits.h"
#include "mirror/RouteLabel.h"

namespace {

using tandrel::bench::ConfiguredPlugin;

std::wstring WriteRoutes(const wchar_t* name, int32_t count) {
  std::vector<tandrel::RouteEntry> routes;
  for (int32_t i = 0; i < count; ++i) {
    routes.push_back(tandrel::MakeRoute(1 + i % 512, 1 + (i + 7) % 512, 100, -5, i % 2 == 0));
  }
  return tandrel::bench::WriteTempRoutes(name, routes);
}

double LoadMilliseconds(ConfiguredPlugin& plugin, const std::wstring& path) {
  const double start = tandrel::bench::NowMs();
  plugin.Load(path);
  return tandrel::bench::NowMs() - start;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<int> roundsGiven = tandrel::bench::CountArgument(argc, argv, 1, 5);
  if (!roundsGiven) {
    std::fprintf(stderr, "usage: load_bench.exe [ROUNDS], at least 1\n");
    return 2;
  }
  const int rounds = *roundsGiven;
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  int exitCode = 0;
  {
    ConfiguredPlugin plugin;
    if (!plugin.ok()) {
      std::fprintf(stderr, "bench: cannot load tandrel.clsDMXCPlugIn (registered?)\n");
      return 1;
    }
    const std::wstring big =
        WriteRoutes(L"tandrel-bench-big.dmxChannelTandrel", tandrel::kMaxRoutes);
    const std::wstring small = WriteRoutes(L"tandrel-bench-one.dmxChannelTandrel", 1);
    std::vector<double> bigTimes, smallTimes;
    for (int r = 0; r < rounds; ++r) {
      bigTimes.push_back(LoadMilliseconds(plugin, big));
      if (plugin.ListLines() != tandrel::kMaxRoutes) exitCode = 1;
      smallTimes.push_back(LoadMilliseconds(plugin, small));
      if (plugin.ListLines() != 1) exitCode = 1;
    }
    if (!plugin.boxes().Boxes().empty() || exitCode) {
      std::fprintf(stderr, "bench: a load did not fill the list\n");
      exitCode = 1;
    }
    const double b = tandrel::bench::Median(bigTimes), s = tandrel::bench::Median(smallTimes);
    std::printf("Load of %d routes through the dialog into the list box: %8.1f ms\n",
                tandrel::kMaxRoutes, b);
    std::printf("Load of 1 route the same way (dialog and window costs):  %8.1f ms\n", s);
    std::printf("what the %d routes add: %.1f ms, %.2f us per route\n", tandrel::kMaxRoutes, b - s,
                1000.0 * (b - s) / tandrel::kMaxRoutes);
    std::printf("(medians of %d alternating loads each)\n", rounds);
    DeleteFileW(big.c_str());
    DeleteFileW(small.c_str());
  }
  CoUninitialize();
  return exitCode;
}
