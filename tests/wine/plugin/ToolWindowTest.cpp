// The tool window: layout, switch, activity lamp over time, hiding, and the
// members the host calls on the window object.
#include <gtest/gtest.h>

#include "DMXCTypeLib.h"
#include "com/DispatchClient.h"
#include "com/Variant.h"
#include "tandrel.h"
#include "tests/support/WindowCapture.h"
#include "tests/support/WindowTools.h"
#include "tests/wine/plugin/PluginFixture.h"

namespace tandrel::testing {
namespace {

using win32::ComPtr;

constexpr COLORREF kLampInitial = RGB(128, 128, 128);
constexpr COLORREF kLampOn = RGB(0, 255, 0);
constexpr COLORREF kLampOff = RGB(70, 70, 70);
constexpr DWORD kLongerThanALampPeriod = 300;

COLORREF LampColour(HWND tool, HWND lamp) {
  test_support::WindowCapture capture;
  EXPECT_EQ(S_OK, capture.Take(tool));
  return capture.CentrePixel(lamp);
}

struct ControlLayout {
  const wchar_t* className;
  const wchar_t* text;
  int left, top, width, height;  // twips
  bool tabStop;
  bool enabled;
};

TEST_F(PluginTest, ToolWindowLayout) {
  HWND tool = ToolWindow();
  ASSERT_NE(nullptr, tool);
  EXPECT_EQ(L"Tandrel", test_support::WindowText(tool));
  EXPECT_FALSE(IsWindowVisible(tool)) << "the host decides when to show it";
  EXPECT_EQ(nullptr, GetWindow(tool, GW_OWNER));
  EXPECT_NE(0u, GetClassLongPtrW(tool, GCLP_HICON)) << "the plug-in's icon";
  RECT client;
  GetClientRect(tool, &client);
  EXPECT_EQ(Twips(1680), client.right);
  EXPECT_EQ(Twips(1200), client.bottom);

  // In tab order: the switch, the lamp, its label, "Exit".
  const ControlLayout expected[] = {
      {L"Button", L"   active", 120, 120, 972, 252, true, false},
      {L"Static", L"", 120, 480, 252, 252, false, true},
      {L"Static", L"activity", 480, 480, 732, 252, false, true},
      {L"Button", L"Exit", 360, 840, 852, 252, true, true},
  };
  HWND control = GetWindow(tool, GW_CHILD);
  for (const ControlLayout& want : expected) {
    SCOPED_TRACE(test_support::WindowText(control).c_str());
    ASSERT_NE(nullptr, control);
    EXPECT_EQ(0, _wcsicmp(want.className, test_support::WindowClass(control).c_str()));
    EXPECT_EQ(want.text, test_support::WindowText(control));
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, tool, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(Twips(want.left), r.left);
    EXPECT_EQ(Twips(want.top), r.top);
    EXPECT_EQ(Twips(want.width), r.right - r.left);
    EXPECT_EQ(Twips(want.height), r.bottom - r.top);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    EXPECT_EQ(want.tabStop, (style & WS_TABSTOP) != 0);
    EXPECT_EQ(want.enabled, IsWindowEnabled(control) != FALSE);
    control = GetWindow(control, GW_HWNDNEXT);
  }
  EXPECT_EQ(nullptr, control);
  EXPECT_EQ(BST_UNCHECKED, test_support::CheckState(Switch()));
  EXPECT_EQ(BS_AUTOCHECKBOX, GetWindowLongW(Switch(), GWL_STYLE) & BS_TYPEMASK);
}

TEST_F(PluginTest, LampIsGreyUntilLitGreenWhileLitDarkAfterTheNextTick) {
  HWND tool = ToolWindow();
  HWND lamp = Lamp();
  EXPECT_EQ(kLampInitial, LampColour(tool, lamp));
  TurnMirroringOn();
  test_support::PumpMessages(kLongerThanALampPeriod);
  EXPECT_EQ(kLampInitial, LampColour(tool, lamp)) << "nothing lit it yet";

  ASSERT_EQ(S_OK, host_.Report(5, 200));
  EXPECT_EQ(kLampOn, LampColour(tool, lamp));
  test_support::PumpMessages(kLongerThanALampPeriod);
  EXPECT_EQ(kLampOff, LampColour(tool, lamp));

  // Lit twice in a row: green until a tick comes, dark after it.
  ASSERT_EQ(S_OK, host_.Report(5, 10));
  ASSERT_EQ(S_OK, host_.Report(6, 20));
  EXPECT_EQ(kLampOn, LampColour(tool, lamp));
  test_support::PumpMessages(kLongerThanALampPeriod);
  EXPECT_EQ(kLampOff, LampColour(tool, lamp));
}

TEST_F(PluginTest, LightingALitLampRequestsNoRepaint) {
  HWND tool = ToolWindow();
  HWND lamp = Lamp();
  TurnMirroringOn();
  ASSERT_EQ(S_OK, host_.Report(5, 200));
  UpdateWindow(tool);  // paint the green lamp, as the message loop would
  UpdateWindow(lamp);
  ASSERT_FALSE(GetUpdateRect(lamp, nullptr, FALSE));
  for (int i = 0; i < 100; ++i) ASSERT_EQ(S_OK, host_.Report(5, i));
  EXPECT_FALSE(GetUpdateRect(lamp, nullptr, FALSE)) << "a lit lamp was invalidated again";
}

TEST_F(PluginTest, SwitchSetsMirroringOnAndOff) {
  TurnMirroringOn();
  ClearLog();
  ASSERT_EQ(S_OK, host_.Report(5, 200));
  EXPECT_FALSE(PluginCalls().empty());
  ASSERT_TRUE(test_support::SetChecked(Switch(), false));
  ClearLog();
  ASSERT_EQ(S_OK, host_.Report(5, 200));
  EXPECT_TRUE(PluginCalls().empty());
}

TEST_F(PluginTest, ExitAndTitleBarCloseOnlyHideTheWindow) {
  TurnMirroringOn();
  ASSERT_EQ(S_OK, host_.Report(5, 200));
  test_support::PumpMessages(kLongerThanALampPeriod);
  HWND tool = ToolWindow();

  ASSERT_EQ(S_OK, host_.ShowTool());
  bool visible = false;
  ASSERT_EQ(S_OK, host_.ToolVisible(visible));
  EXPECT_TRUE(visible);
  ASSERT_TRUE(test_support::ClickButton(test_support::FindChildByText(tool, L"Exit")));
  ASSERT_EQ(S_OK, host_.ToolVisible(visible));
  EXPECT_FALSE(visible);

  ASSERT_EQ(S_OK, host_.ShowTool());
  SendMessageW(tool, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(tool));
  EXPECT_FALSE(IsWindowVisible(tool));

  // Shown again: the same window, switch and lamp as they were, and
  // mirroring still on, as the switch shows.
  ASSERT_EQ(S_OK, host_.ShowTool());
  EXPECT_EQ(tool, ToolWindow());
  EXPECT_EQ(BST_CHECKED, test_support::CheckState(Switch()));
  EXPECT_EQ(kLampOff, LampColour(tool, Lamp()));
  ClearLog();
  ASSERT_EQ(S_OK, host_.Report(5, 200));
  EXPECT_FALSE(PluginCalls().empty());
}

TEST_F(PluginTest, ToolObjectAnswersIDMXCToolAndTheHostsLateBoundMembers) {
  win32::ComPtr<IDispatch> tool;
  ASSERT_EQ(S_OK, host_.Tool(tool));
  win32::ComPtr<IDMXCTool> asTool;
  ASSERT_EQ(S_OK, tool->QueryInterface(IID_IDMXCTool, asTool.put_void()));
  EXPECT_EQ(S_OK, asTool->ClearProjectData());
  EXPECT_EQ(S_OK, asTool->LoadProjectData());
  EXPECT_EQ(S_OK, asTool->SaveProjectData());
  for (int round = 0; round < 2; ++round) {
    VARIANT_BOOL ask = VARIANT_TRUE;
    ASSERT_EQ(S_OK, asTool->AskToSaveProjectData(&ask));
    EXPECT_EQ(VARIANT_FALSE, ask);
  }
  for (LONG mode : {0L, 1L, -1L, 12345L}) EXPECT_EQ(S_OK, asTool->put_ViewMode(mode));

  // IDMXCTool's members by name through its own IDispatch.
  com::Variant ask;
  ASSERT_EQ(S_OK, com::DispatchClient(asTool.get()).Call(L"AskToSaveProjectData", {}, ask.get()));
  ASSERT_EQ(VT_BOOL, ask.type());
  EXPECT_EQ(VARIANT_FALSE, V_BOOL(ask.get()));

  // The host's members by name on the object it received.
  com::Variant caption, handle, visible;
  ASSERT_EQ(S_OK, com::DispatchClient(tool.get()).Get(L"Caption", caption.get()));
  EXPECT_STREQ(L"Tandrel", V_BSTR(caption.get()));
  ASSERT_EQ(S_OK, com::DispatchClient(tool.get()).Get(L"hWnd", handle.get()));
  ASSERT_EQ(S_OK, VariantChangeType(handle.get(), handle.get(), 0, VT_I8));
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(ToolWindow()), V_I8(handle.get()));
  ASSERT_EQ(S_OK, com::DispatchClient(tool.get()).Call(L"Show", {}, nullptr));
  ASSERT_EQ(S_OK, com::DispatchClient(tool.get()).Get(L"Visible", visible.get()));
  EXPECT_EQ(VARIANT_TRUE, V_BOOL(visible.get()));
  ASSERT_EQ(S_OK, com::DispatchClient(tool.get()).Call(L"Hide", {}, nullptr));
  ASSERT_EQ(S_OK, com::DispatchClient(tool.get()).Get(L"Visible", visible.get()));
  EXPECT_EQ(VARIANT_FALSE, V_BOOL(visible.get()));
}

}  // namespace
}  // namespace tandrel::testing
