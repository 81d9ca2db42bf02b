// The configuration window at 32,767 routes, as a person edits a large patch:
// 10,000 selected lines removed with Delete, that removal undone with Ctrl+Z
// and made again with Ctrl+Y, each a key through the host's plain message
// loop until the list has repainted; side by side, in alternating rounds,
// with "OK" pressed on the unchanged list (the table rebuilt from the list),
// which a person already waits for. Prints the medians, each as a multiple
// of "OK", and whether each stays well under a second.
//
//   edit_window_bench.exe [rounds]
#include <windows.h>

#include <cstdio>
#include <functional>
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

constexpr int kRemovedLines = 10000;
// "Well under a second": a tenth of one.
constexpr double kTargetMs = 100.0;
// As a rig's dimmers: every eighth route named and curved, one source
// feeding many targets.
constexpr int kNamedEvery = 8;
constexpr int kSourcesPerTarget = 512;

std::wstring WritePatch() {
  std::vector<tandrel::RouteEntry> routes;
  for (int32_t index = 0; index < tandrel::kMaxRoutes; ++index) {
    const int32_t source = 1 + index % kSourcesPerTarget;
    const int32_t target = 1 + kSourcesPerTarget + index / kSourcesPerTarget;
    if (index % kNamedEvery == 0) {
      routes.push_back(tandrel::MakeRoute(source, target, 100, 0, false,
                                          {{tandrel::CurveKind::Square, {}},
                                           10,
                                           200,
                                           u"Dimmer " + tandrel::DecimalText(index) + u" wash"}));
    } else {
      routes.push_back(
          tandrel::MakeRoute(source, target, 100 - index % 50, index % 20, index % 3 == 0));
    }
  }
  return tandrel::bench::WriteTempRoutes(L"tandrel-edit-bench.dmxChannelTandrel", routes);
}

double Milliseconds(const std::function<void()>& action) {
  const double start = tandrel::bench::NowMs();
  action();
  UpdateWindow(windows::Liste());  // what a person sees: the list repainted
  return tandrel::bench::NowMs() - start;
}

// 10,000 lines spread over the whole list, as Ctrl and Shift clicks leave
// them; the list with the focus.
void SelectSpread(HWND list) {
  SendMessageW(list, LB_SETSEL, FALSE, -1);
  for (int k = 0; k < kRemovedLines; ++k) {
    const auto line =
        static_cast<LPARAM>(static_cast<long long>(k) * tandrel::kMaxRoutes / kRemovedLines);
    SendMessageW(list, LB_SELITEMRANGEEX, static_cast<WPARAM>(line), line);
  }
  SetForegroundWindow(windows::Configuration());
  SetFocus(list);
}

struct Figure {
  const char* what;
  std::vector<double> times;
};

}  // namespace

int main(int argc, char** argv) {
  const std::optional<int> roundsGiven = tandrel::bench::CountArgument(argc, argv, 1, 5);
  if (!roundsGiven) {
    std::fprintf(stderr, "usage: edit_window_bench.exe [ROUNDS], at least 1\n");
    return 2;
  }
  const int rounds = *roundsGiven;
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  int exitCode = 0;
  {
    tandrel::bench::ConfiguredPlugin plugin;
    if (!plugin.ok()) {
      std::fprintf(stderr, "bench: cannot load tandrel.clsDMXCPlugIn (registered?)\n");
      return 1;
    }
    const std::wstring patch = WritePatch();
    plugin.Load(patch);
    HWND list = windows::Liste();
    auto lines = [&] { return tandrel::test_support::ListLineCount(list); };
    if (lines() != tandrel::kMaxRoutes) {
      std::fprintf(stderr, "bench: the patch did not load (%d lines)\n", lines());
      return 1;
    }
    Figure ok{"\"OK\" on the unchanged list", {}};
    Figure remove{"Delete: 10,000 selected lines removed", {}};
    Figure undo{"Ctrl+Z: the removal undone", {}};
    Figure redo{"Ctrl+Y: the removal made again", {}};
    HWND okButton = windows::ConfButton(tandrel::text::TextId::OkButton);
    for (int r = 0; r < rounds && exitCode == 0; ++r) {
      ok.times.push_back(Milliseconds([&] {
        tandrel::test_support::ClickButton(okButton);
        plugin.host().Configure();  // "OK" hides the window; the host shows it again
      }));
      SelectSpread(list);
      remove.times.push_back(Milliseconds([] { tandrel::test_support::PressKey(VK_DELETE); }));
      if (lines() != tandrel::kMaxRoutes - kRemovedLines) exitCode = 1;
      undo.times.push_back(
          Milliseconds([] { tandrel::test_support::PressKey('Z', false, /*ctrl=*/true); }));
      if (lines() != tandrel::kMaxRoutes) exitCode = 1;
      redo.times.push_back(
          Milliseconds([] { tandrel::test_support::PressKey('Y', false, /*ctrl=*/true); }));
      if (lines() != tandrel::kMaxRoutes - kRemovedLines) exitCode = 1;
      // Back to the whole patch for the next round.
      tandrel::test_support::PressKey('Z', false, /*ctrl=*/true);
      if (lines() != tandrel::kMaxRoutes) exitCode = 1;
    }
    if (exitCode) std::fprintf(stderr, "bench: a key did not change the list as it should\n");
    if (!plugin.boxes().Boxes().empty()) {
      std::fprintf(stderr, "bench: a message box came up\n");
      exitCode = 1;
    }
    const double base = tandrel::bench::Median(ok.times);
    std::printf("configuration window at %d routes, %d lines selected (medians of %d rounds)\n",
                tandrel::kMaxRoutes, kRemovedLines, rounds);
    for (const Figure* figure : {&ok, &remove, &undo, &redo}) {
      const double ms = tandrel::bench::Median(figure->times);
      std::printf("%-40s %9.1f ms  %5.2fx \"OK\"  %s\n", figure->what, ms, ms / base,
                  ms < kTargetMs ? "well under a second" : "NOT well under a second");
    }
    DeleteFileW(patch.c_str());
  }
  CoUninitialize();
  return exitCode;
}
