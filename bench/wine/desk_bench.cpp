// Reports through the stand-in host's desk with the desk open (its repaint
// timer firing, the message loop pumped between bursts, the call log on as
// a person sees it) against the same reports through the host with no desk.
// Rounds alternate between the two so machine noise hits both alike; the
// medians and their ratio are printed (target: at most 1.2).
//
//   desk_bench.exe [rounds] [reports-per-round] [host-channels]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "bench/wine/BenchArguments.h"
#include "host/desk/DeskWindow.h"
#include "host/standin/StandInHost.h"
#include "mirror/Limits.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/PluginWindows.h"
#include "tests/support/WindowTools.h"

namespace {

using tandrel::desk::DeskWindow;
using tandrel::host::StandInHost;

constexpr int kDefaultRounds = 5;
constexpr int kDefaultReports = 100000;
constexpr long kDefaultChannels = 512;  // the host's default; kChannels lie within
// Reports between two turns of the message loop: a quick fader move.
constexpr int kBurst = 1000;
constexpr int kDmxLevels = 256;
constexpr DWORD kSettleMilliseconds = 300;
// Channels reported in turn: routed ones (with mirrors and a chain) and one
// without routes.
constexpr long kChannels[] = {5, 7, 1, 9, 40};

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Dispatches what is queued (the desk's timer among it); returns how many
// repaint ticks reached the desk.
int Pump(DeskWindow* desk) {
  int ticks = 0;
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (desk && message.message == WM_TIMER && message.hwnd == desk->Window()) ++ticks;
    if (desk && desk->TranslateDeskKey(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return ticks;
}

// One round of reports; with desk, through its report path.
double Round(StandInHost& host, DeskWindow* desk, int reports, int& ticks) {
  LARGE_INTEGER start, stop;
  ULONGLONG lastClear = GetTickCount64();
  QueryPerformanceCounter(&start);
  for (int i = 0; i < reports; ++i) {
    const long channel = kChannels[i % std::size(kChannels)];
    const long value = i % kDmxLevels;
    const HRESULT hr = desk ? desk->SetChannel(channel, value) : host.Report(channel, value);
    if (FAILED(hr)) {
      std::fprintf(stderr, "desk_bench: a report failed\n");
      std::exit(1);
    }
    if ((i + 1) % kBurst == 0) {
      ticks += Pump(desk);
      // Without the desk nobody reads the log: drop it as often as the desk
      // takes it (each repaint), so both keep a log of the same size.
      if (!desk && GetTickCount64() - lastClear >= DeskWindow::kRepaintMilliseconds) {
        host.Log().Clear();
        lastClear = GetTickCount64();
      }
    }
  }
  QueryPerformanceCounter(&stop);
  return Seconds(start, stop);
}

bool SetUpRoutes(StandInHost& host) {
  namespace windows = tandrel::test_support::plugin_windows;
  if (FAILED(host.Enable()) || FAILED(host.ShowTool()) || FAILED(host.Configure())) return false;
  tandrel::test_support::PumpMessages(100);
  const tandrel::test_support::RouteInput routes[] = {{5, 9, 50, 10, false},
                                                      {5, 12, 100, 0, true},
                                                      {9, 20, 100, 0, false},
                                                      {7, 8, 200, -128, false},
                                                      {1, 2, 100, 0, false}};
  for (const auto& route : routes) {
    if (!windows::AddRoute(route)) return false;
  }
  if (!tandrel::test_support::ClickButton(windows::ConfButton(L"OK"))) return false;
  HWND tool = nullptr;
  return SUCCEEDED(host.ToolWindow(tool)) &&
         tandrel::test_support::SetChecked(windows::ToolSwitch(tool), true);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<int> roundsGiven =
      tandrel::bench::CountArgument(argc, argv, 1, kDefaultRounds);
  const std::optional<int> reportsGiven =
      tandrel::bench::CountArgument(argc, argv, 2, kDefaultReports);
  const std::optional<int> channelsGiven =
      tandrel::bench::CountArgument(argc, argv, 3, kDefaultChannels);
  if (!roundsGiven || !reportsGiven || !channelsGiven) {
    std::fprintf(stderr, "usage: desk_bench.exe [ROUNDS [REPORTS [CHANNELS]]], each at least 1\n");
    return 2;
  }
  const int rounds = *roundsGiven;
  const int reports = std::max(*reportsGiven, kBurst);
  // The desk scans every channel on each repaint: 32,767 shows what a full
  // host costs.
  const long channels = std::clamp<long>(*channelsGiven, kDefaultChannels, tandrel::kMaxChannels);
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  int exitCode = 0;
  {
    tandrel::test_support::MessageBoxWatcher boxes;
    StandInHost host;
    host.Services().SetMaxChannels(channels);
    if (FAILED(host.LoadPlugin(L"tandrel.clsDMXCPlugIn")) || FAILED(host.Init())) {
      std::fprintf(stderr, "desk_bench: cannot load tandrel.clsDMXCPlugIn (registered?)\n");
      return 1;
    }
    if (!SetUpRoutes(host)) {
      std::fprintf(stderr, "desk_bench: cannot enter the routes\n");
      exitCode = 1;
    } else {
      std::vector<double> plain, withDesk;
      int ticks = 0, ignored = 0;
      for (int round = 0; round < rounds; ++round) {
        plain.push_back(Round(host, nullptr, reports, ignored));
        DeskWindow desk(host);
        if (FAILED(desk.Create())) {
          std::fprintf(stderr, "desk_bench: cannot open the desk\n");
          exitCode = 1;
          break;
        }
        // Open and drawn before the clock starts, as a person's desk is.
        tandrel::test_support::PumpMessages(kSettleMilliseconds);
        withDesk.push_back(Round(host, &desk, reports, ticks));
      }
      if (exitCode == 0) {
        const double a = Median(plain), b = Median(withDesk);
        std::printf("desk_bench: %d reports a round, %d rounds, %ld channels, medians\n", reports,
                    rounds, channels);
        std::printf("  without the desk: %8.3f s  %10.0f reports/s\n", a, reports / a);
        std::printf("  desk open:        %8.3f s  %10.0f reports/s  (%d repaints in all rounds)\n",
                    b, reports / b, ticks);
        std::printf("  ratio desk/plain: %8.2fx  (target <= 1.2x)\n", b / a);
      }
    }
    host.Term();
    host.ReleasePlugin();
  }
  CoUninitialize();
  return exitCode;
}
