// Pictures of the find box and the list's context menu (find-box.png,
// context-menu.png; those in docs/pictures/ are screenshots under Xvfb, see
// docs/testing.md), taken under the headless display driver as
// WindowCapture draws windows: the configuration window holding a small rig,
// with what "wash" finds selected and the find box beside it; and with the
// context menu a right click opens on a line.
// Run as `tandrel_wine_tests.exe --find-pictures FOLDER`.
#include <windows.h>

#include <string>

#include "host/standin/StandInHost.h"
#include "tests/support/KeyInput.h"
#include "tests/support/MenuWatcher.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/PluginWindows.h"
#include "tests/support/WindowCapture.h"
#include "tests/support/WindowTools.h"
#include "tests/wine/plugin/PluginFixture.h"
#include "text/Texts.h"
#include "win32/WideText.h"

namespace tandrel::testing {
namespace {

namespace windows = test_support::plugin_windows;

// A rig of dimmers mirrored with names, some of them washes.
bool AddRig() {
  const test_support::RouteInput rig[] = {
      {.source = 1, .target = 101, .name = L"Front Wash L"},
      {.source = 2, .target = 102, .name = L"Front Wash R"},
      {.source = 3, .target = 103, .scale = 80, .name = L"Back Light"},
      {.source = 4, .target = 104, .invert = true, .name = L"Hazer"},
      {.source = 5, .target = 105, .scale = 50, .name = L"Side Wash"},
      {.source = 6, .target = 106, .offset = 10, .name = L"Spot 1"},
      {.source = 7, .target = 107, .name = L"Spot 2"},
      {.source = 8, .target = 108, .name = L"Cyc Wash"},
  };
  for (const auto& route : rig) {
    if (!windows::AddRoute(route)) return false;
  }
  return test_support::ClickButton(test_support::FindChildByText(
      windows::Editor(), win32::Wide(text::Text(text::TextId::CloseButton).data())));
}

}  // namespace

int RunFindPictures(const wchar_t* folder) {
  const std::wstring base(folder);
  host::StandInHost host;
  test_support::MessageBoxWatcher boxes;  // none expected; one would not hang the run
  if (FAILED(host.LoadPlugin(kProgId)) || FAILED(host.Init()) || FAILED(host.Configure())) {
    return 1;
  }
  if (!AddRig()) return 2;
  HWND conf = windows::Configuration();
  HWND list = windows::Liste();
  SetForegroundWindow(conf);
  SetFocus(list);
  if (!test_support::PressKey('F', false, /*ctrl=*/true) ||
      !test_support::TypeCharacters(L"wash") || !test_support::PressKey(VK_RETURN)) {
    return 3;
  }
  test_support::PumpMessages(200);
  HWND find = test_support::FindProcessWindow(
      win32::Wide(text::Text(text::TextId::FindCaption).data()), test_support::Visibility::Visible);
  test_support::WindowCapture found;
  if (!find || FAILED(found.TakeTogether({conf, find})) ||
      FAILED(found.SavePng(base + L"\\find-box.png"))) {
    return 4;
  }
  test_support::PressKey(VK_ESCAPE);

  test_support::MenuWatcher menu;
  HRESULT menuPicture = E_FAIL;
  menu.Arm(test_support::MenuWatcher::kCloseMenu, [&](HWND popup) {
    test_support::PumpMessages(100);  // painted
    test_support::WindowCapture capture;
    menuPicture = capture.TakeTogether({conf, popup});
    if (SUCCEEDED(menuPicture)) menuPicture = capture.SavePng(base + L"\\context-menu.png");
  });
  test_support::RightClickListLine(list, 4);
  menu.Disarm();
  host.ReleasePlugin();
  return SUCCEEDED(menuPicture) ? 0 : 5;
}

}  // namespace tandrel::testing
