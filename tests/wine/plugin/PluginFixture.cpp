// Shared set-up of the plug-in tests.
#include "tests/wine/plugin/PluginFixture.h"

#include "host/standin/WindowTools.h"

namespace tandrel::testing {

int Twips(int twips) {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return MulDiv(twips, dpi, 1440);
}

HMODULE PluginModule() { return GetModuleHandleW(L"tandrel.dll"); }

void PluginTest::SetUp() {
  ASSERT_EQ(S_OK, host_.LoadPlugin(kProgId));
  bool accepted = false;
  ASSERT_EQ(S_OK, host_.Init(&accepted));
  ASSERT_TRUE(accepted);
}

void PluginTest::TearDown() { host_.ReleasePlugin(); }

HWND PluginTest::ToolWindow() {
  HWND window = nullptr;
  EXPECT_EQ(S_OK, host_.ToolWindow(window));
  return window;
}

HWND PluginTest::Switch() { return host::FindChildByText(ToolWindow(), kSwitchText); }

HWND PluginTest::Lamp() { return host::FindChildByClass(ToolWindow(), L"Static", 0); }

void PluginTest::TurnMirroringOn() {
  HWND box = Switch();
  ASSERT_NE(nullptr, box);
  EnableWindow(box, TRUE);
  ASSERT_TRUE(host::SetChecked(box, true));
}

std::vector<std::string> PluginTest::PluginCalls() const {
  std::vector<std::string> calls;
  for (const std::string& line : host_.Log().Lines()) {
    if (line.rfind("host:", 0) == 0 || line.rfind("report", 0) == 0 ||
        line.rfind("MessageHandle", 0) == 0) {
      continue;
    }
    calls.push_back(line);
  }
  return calls;
}

}  // namespace tandrel::testing
