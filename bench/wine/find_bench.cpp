// Finding in a 32,767-route list through the configuration window's find
// box (Ctrl+F, the text typed, Enter: FindRoutes, then the list box selects
// what was found), side by side in the same run with the same lines selected
// one LB_SETSEL a line (redraw off), as a list box is commonly filled; and a
// find that finds nothing, which is the find alone. Three texts: every line
// (one run of lines), every other line (no two found lines together: the
// runs are single lines), a channel (a few hundred lines). Medians of
// several rounds, since the machine is shared and noisy.
//
//   find_bench.exe [rounds]
#include <windows.h>

#include <algorithm>
#include <cstdio>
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
#include "tests/support/KeyInput.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/PluginWindows.h"
#include "tests/support/WindowTools.h"

namespace {

namespace windows = tandrel::test_support::plugin_windows;
namespace support = tandrel::test_support;

// Routes as the load bench writes them: every other one inverted.
std::wstring WriteRoutes(const std::wstring& folder) {
  std::vector<tandrel::RouteEntry> routes;
  for (int32_t i = 0; i < tandrel::kMaxRoutes; ++i) {
    routes.push_back(tandrel::MakeRoute(1 + i % 512, 1 + (i + 7) % 512, 100, -5, i % 2 == 0));
  }
  const std::wstring path = folder + L"tandrel-find-bench.dmxChannelTandrel";
  std::ofstream(std::filesystem::path(path), std::ios::binary)
      << tandrel::config::WriteRouteFile(routes, tandrel::config::Latin1Codec());
  return path;
}

double Now() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&count);
  return 1000.0 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Ctrl+F on the list, text typed over the field's, then Enter (timed); the
// lines selected after, in count.
double FindMilliseconds(const std::wstring& text, int& count) {
  HWND list = windows::Liste();
  SetForegroundWindow(windows::Configuration());
  SetFocus(list);
  support::PressKey('F', false, /*ctrl=*/true);
  support::TypeCharacters(text);
  const double start = Now();
  support::PressKey(VK_RETURN);
  const double took = Now() - start;
  count = static_cast<int>(SendMessageW(list, LB_GETSELCOUNT, 0, 0));
  support::PressKey(VK_ESCAPE);
  return took;
}

// The same lines selected one call a line.
double LineByLineMilliseconds(const std::vector<int>& lines) {
  HWND list = windows::Liste();
  const double start = Now();
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_SETSEL, FALSE, -1);
  for (const int line : lines) SendMessageW(list, LB_SETSEL, TRUE, line);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
  UpdateWindow(list);
  return Now() - start;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<int> roundsGiven = tandrel::bench::CountArgument(argc, argv, 1, 5);
  if (!roundsGiven) {
    std::fprintf(stderr, "usage: find_bench.exe [ROUNDS], at least 1\n");
    return 2;
  }
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  int exitCode = 0;
  {
    tandrel::host::StandInHost host;
    host.Log().SetRecording(false);
    support::MessageBoxWatcher boxes;
    support::FileDialogWatcher dialogs;
    if (FAILED(host.LoadPlugin(L"tandrel.clsDMXCPlugIn")) || FAILED(host.Init()) ||
        FAILED(host.Configure())) {
      std::fprintf(stderr, "bench: cannot load tandrel.clsDMXCPlugIn (registered?)\n");
      return 1;
    }
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring file = WriteRoutes(temp);
    dialogs.Answer(file);
    support::ClickButton(windows::ConfButton(L"Load"));
    if (support::ListLineCount(windows::Liste()) != tandrel::kMaxRoutes) {
      exitCode = 1;
    }
    const struct {
      const wchar_t* text;
      const char* what;
    } finds[] = {{L"-->", "every line"}, {L"INV", "every other line"}, {L"300", "channel 300"}};
    int none = 0;
    std::vector<double> nothing;
    for (int r = 0; r < *roundsGiven; ++r) nothing.push_back(FindMilliseconds(L"zzz", none));
    std::printf("find of %d lines, nothing found (the find alone): %8.1f ms\n", tandrel::kMaxRoutes,
                Median(nothing));
    for (const auto& find : finds) {
      std::vector<double> box, byLine;
      int count = 0;
      for (int r = 0; r < *roundsGiven; ++r) {
        box.push_back(FindMilliseconds(find.text, count));
        byLine.push_back(LineByLineMilliseconds(support::SelectedListLines(windows::Liste())));
      }
      const double b = Median(box), l = Median(byLine);
      std::printf(
          "find \"%ls\" (%s, %d found): Enter %8.1f ms; one LB_SETSEL a line %8.1f ms; "
          "ratio %.2f\n",
          find.text, find.what, count, b, l, l / b);
    }
    std::printf("(medians of %d rounds each; ratio: line by line / the find box)\n", *roundsGiven);
    if (none != 0 || !boxes.Boxes().empty()) exitCode = 1;
    DeleteFileW(file.c_str());
    host.ReleasePlugin();
  }
  CoUninitialize();
  return exitCode;
}
