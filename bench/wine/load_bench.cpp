// Loading a 32,767-route file through the configuration window's "Load" (the
// real dialog, file, reader and list box) against loading a one-route file in
// the same run; the difference is what the routes themselves cost. Medians
// of several loads each, since the machine is shared and noisy.
//
//   load_bench.exe [rounds]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/wine/BenchArguments.h"
#include "config/Latin1Codec.h"
#include "config/RouteFile.h"
#include "host/standin/StandInHost.h"
#include "mirror/Limits.h"
#include "mirror/RouteLabel.h"
#include "tests/support/FileDialogWatcher.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/PluginWindows.h"
#include "tests/support/WindowTools.h"

namespace {

namespace windows = tandrel::test_support::plugin_windows;

std::wstring WriteRoutes(const std::wstring& folder, const wchar_t* name, int32_t count) {
  std::vector<tandrel::RouteEntry> routes;
  for (int32_t i = 0; i < count; ++i) {
    routes.push_back(tandrel::MakeRoute(1 + i % 512, 1 + (i + 7) % 512, 100, -5, i % 2 == 0));
  }
  const std::wstring path = folder + name;
  std::ofstream(std::filesystem::path(path), std::ios::binary)
      << tandrel::config::WriteRouteFile(routes, tandrel::config::Latin1Codec());
  return path;
}

double LoadMilliseconds(tandrel::test_support::FileDialogWatcher& dialogs,
                        const std::wstring& path) {
  dialogs.Answer(path);
  LARGE_INTEGER start, stop, frequency;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  tandrel::test_support::ClickButton(windows::ConfButton(L"Load"));
  QueryPerformanceCounter(&stop);
  return 1000.0 * static_cast<double>(stop.QuadPart - start.QuadPart) /
         static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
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
    tandrel::host::StandInHost host;
    host.Log().SetRecording(false);
    tandrel::test_support::MessageBoxWatcher boxes;
    tandrel::test_support::FileDialogWatcher dialogs;
    if (FAILED(host.LoadPlugin(L"tandrel.clsDMXCPlugIn")) || FAILED(host.Init()) ||
        FAILED(host.Configure())) {
      std::fprintf(stderr, "bench: cannot load tandrel.clsDMXCPlugIn (registered?)\n");
      return 1;
    }
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring big =
        WriteRoutes(temp, L"tandrel-bench-big.dmxChannelTandrel", tandrel::kMaxRoutes);
    const std::wstring small = WriteRoutes(temp, L"tandrel-bench-one.dmxChannelTandrel", 1);
    std::vector<double> bigTimes, smallTimes;
    for (int r = 0; r < rounds; ++r) {
      bigTimes.push_back(LoadMilliseconds(dialogs, big));
      if (tandrel::test_support::ListLineCount(windows::Liste()) != tandrel::kMaxRoutes)
        exitCode = 1;
      smallTimes.push_back(LoadMilliseconds(dialogs, small));
      if (tandrel::test_support::ListLineCount(windows::Liste()) != 1) exitCode = 1;
    }
    if (!boxes.Boxes().empty() || exitCode) {
      std::fprintf(stderr, "bench: a load did not fill the list\n");
      exitCode = 1;
    }
    const double b = Median(bigTimes), s = Median(smallTimes);
    std::printf("Load of %d routes through the dialog into the list box: %8.1f ms\n",
                tandrel::kMaxRoutes, b);
    std::printf("Load of 1 route the same way (dialog and window costs):  %8.1f ms\n", s);
    std::printf("what the %d routes add: %.1f ms, %.2f us per route\n", tandrel::kMaxRoutes, b - s,
                1000.0 * (b - s) / tandrel::kMaxRoutes);
    std::printf("(medians of %d alternating loads each)\n", rounds);
    DeleteFileW(big.c_str());
    DeleteFileW(small.c_str());
    host.ReleasePlugin();
  }
  CoUninitialize();
  return exitCode;
}
