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

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bench/wine/BenchArguments.h"
#include "bench/wine/WindowBench.h"
#include "mirror/Limits.h"
#include "mirror/RouteLabel.h"
#include "tests/support/KeyInput.h"
#include "tests/support/PluginWindows.h"
#include "tests/support/WindowTools.h"

namespace {

namespace windows = tandrel::test_support::plugin_windows;
namespace support = tandrel::test_support;

// Routes as the load bench writes them: every other one inverted.
std::wstring WriteRoutes() {
  std::vector<tandrel::RouteEntry> routes;
  for (int32_t i = 0; i < tandrel::kMaxRoutes; ++i) {
    routes.push_back(tandrel::MakeRoute(1 + i % 512, 1 + (i + 7) % 512, 100, -5, i % 2 == 0));
  }
  return tandrel::bench::WriteTempRoutes(L"tandrel-find-bench.dmxChannelTandrel", routes);
}

using tandrel::bench::Median;
using tandrel::bench::NowMs;

// Ctrl+F on the list, text typed over the field's, then Enter (timed); the
// lines selected after, in count.
double FindMilliseconds(const std::wstring& text, int& count) {
  HWND list = windows::Liste();
  SetForegroundWindow(windows::Configuration());
  SetFocus(list);
  support::PressKey('F', false, /*ctrl=*/true);
  support::TypeCharacters(text);
  const double start = NowMs();
  support::PressKey(VK_RETURN);
  const double took = NowMs() - start;
  count = static_cast<int>(SendMessageW(list, LB_GETSELCOUNT, 0, 0));
  support::PressKey(VK_ESCAPE);
  return took;
}

// The same lines selected one call a line.
double LineByLineMilliseconds(const std::vector<int>& lines) {
  HWND list = windows::Liste();
  const double start = NowMs();
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_SETSEL, FALSE, -1);
  for (const int line : lines) SendMessageW(list, LB_SETSEL, TRUE, line);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
  UpdateWindow(list);
  return NowMs() - start;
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
    tandrel::bench::ConfiguredPlugin plugin;
    if (!plugin.ok()) {
      std::fprintf(stderr, "bench: cannot load tandrel.clsDMXCPlugIn (registered?)\n");
      return 1;
    }
    const std::wstring file = WriteRoutes();
    plugin.Load(file);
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
    if (none != 0 || !plugin.boxes().Boxes().empty()) exitCode = 1;
    DeleteFileW(file.c_str());
  }
  CoUninitialize();
  return exitCode;
}
