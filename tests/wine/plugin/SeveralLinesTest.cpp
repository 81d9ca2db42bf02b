// Several lines of the configuration window's list at once, as a user
// selects them (Shift and Ctrl with the mouse and the arrows, Ctrl+A) and
// acts on them ("-", Delete, Enter, the route editor's "Modify", test mode),
// through the host's plain message loop.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "tests/support/KeyInput.h"
#include "tests/support/WindowTools.h"
#include "tests/wine/plugin/ConfFixture.h"

namespace tandrel::testing {
namespace {

using Lines = std::vector<std::wstring>;
using Messages = std::vector<std::wstring>;
using Selected = std::vector<int>;

constexpr wchar_t kNoRoutes[] = L"no tandrels entered, plugin disabled";

class SeveralLinesTest : public ConfTest {
 protected:
  // Five routes n -> n + 10 (n = 1..5), the list with the focus.
  void FiveRoutes() {
    OpenConfiguration();
    for (int source = 1; source <= 5; ++source) AddRoute({source, source + 10});
    FocusList();
  }
  static std::wstring Line(int source, int scale = 100, int offset = 0) {
    std::wstring line = std::to_wstring(source) + L" --> (Ch" + std::to_wstring(source + 10) +
                        L" * " + std::to_wstring(scale) + L"%) ";
    return line + (offset < 0 ? L"- " + std::to_wstring(-offset) : L"+ " + std::to_wstring(offset));
  }
  static HWND EditorControl(const wchar_t* className, int index) {
    return test_support::FindChildByClass(Editor(), className, index);
  }
};

TEST_F(SeveralLinesTest, ShiftAndCtrlWithMouseAndArrowsSelectSeveralLines) {
  FiveRoutes();
  ASSERT_TRUE(test_support::SelectListLine(Liste(), 1));
  ASSERT_TRUE(test_support::ClickListLineWith(Liste(), 3, MK_SHIFT));
  EXPECT_EQ((Selected{1, 2, 3}), SelectedLines());
  ASSERT_TRUE(test_support::ClickListLineWith(Liste(), 2, MK_CONTROL));
  EXPECT_EQ((Selected{1, 3}), SelectedLines());
  // A plain click selects one line again; Shift+Down extends from it.
  ASSERT_TRUE(test_support::SelectListLine(Liste(), 0));
  FocusList();
  Key(VK_DOWN, /*shift=*/true);
  Key(VK_DOWN, /*shift=*/true);
  EXPECT_EQ((Selected{0, 1, 2}), SelectedLines());
  Key(VK_DOWN);
  EXPECT_EQ((Selected{3}), SelectedLines());
  Key('A', false, /*ctrl=*/true);
  EXPECT_EQ((Selected{0, 1, 2, 3, 4}), SelectedLines());
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(SeveralLinesTest, MinusAndDeleteRemoveEverySelectedLineInOneStep) {
  FiveRoutes();
  ASSERT_TRUE(test_support::SetChecked(Switch(), true));
  ASSERT_TRUE(test_support::SelectListLine(Liste(), 1));
  ASSERT_TRUE(test_support::ClickListLineWith(Liste(), 3, MK_CONTROL));
  FocusList();
  Key(VK_DELETE);
  EXPECT_EQ((Lines{Line(1), Line(3), Line(5)}), ListLines());
  ASSERT_EQ(S_OK, host_.Report(2, 90));
  EXPECT_EQ(0, host_.ChannelValue(12)) << "the removed routes are gone from the table";
  // One undo brings both back, selected.
  Key('Z', false, /*ctrl=*/true);
  EXPECT_EQ(5u, ListLines().size());
  EXPECT_EQ((Selected{1, 3}), SelectedLines());
  ASSERT_EQ(S_OK, host_.Report(4, 90));
  EXPECT_EQ(90, host_.ChannelValue(14));

  // Everything selected and "-": the list is empty, and says so once.
  Key('A', false, /*ctrl=*/true);
  ASSERT_TRUE(test_support::ClickButton(MinusButton()));
  EXPECT_TRUE(ListLines().empty());
  EXPECT_EQ((Messages{kNoRoutes}), TakeMessages());
  EXPECT_FALSE(IsWindowEnabled(Switch()));
}

TEST_F(SeveralLinesTest, EnterOnTheListModifiesAsTheDoubleClickDoes) {
  FiveRoutes();
  ASSERT_TRUE(test_support::SelectListLine(Liste(), 2));
  FocusList();
  Key(VK_RETURN);
  ASSERT_TRUE(IsWindowVisible(Editor()));
  EXPECT_EQ(L"Modify", test_support::WindowText(EditorButton()));
  EXPECT_EQ(3, EditorValues().source);
  EXPECT_EQ(13, EditorValues().target);
  FillEditor({3, 13, 40});
  ClickEditorButton();
  EXPECT_EQ(Line(3, 40), ListLines()[2]);
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(SeveralLinesTest, SeveralLinesOpenTheEditorForTheFieldsTheyShare) {
  OpenConfiguration();
  AddRoute({1, 11, 50});
  AddRoute({2, 12, 50, 10});
  AddRoute({3, 13, 50});
  FocusList();
  Key('A', false, /*ctrl=*/true);
  Key(VK_RETURN);
  ASSERT_TRUE(IsWindowVisible(Editor()));
  EXPECT_EQ(L"Modify", test_support::WindowText(EditorButton()));
  HWND source = EditorControl(L"ComboBox", 0);
  HWND name = EditorControl(L"Edit", 2);
  EXPECT_FALSE(IsWindowEnabled(source)) << "a channel belongs to one route";
  EXPECT_FALSE(IsWindowEnabled(name)) << "a name belongs to one route";
  HWND scale = EditorControl(TRACKBAR_CLASSW, 0);
  HWND offset = EditorControl(TRACKBAR_CLASSW, 1);
  EXPECT_EQ(50, SendMessageW(scale, TBM_GETPOS, 0, 0)) << "shared by all three";
  EXPECT_EQ(0, SendMessageW(offset, TBM_GETPOS, 0, 0)) << "not shared: at its default";

  // Only the field changed is applied: each keeps its own offset.
  SendMessageW(scale, TBM_SETPOS, TRUE, 80);
  ClickEditorButton();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(
      (Lines{L"1 --> (Ch11 * 80%) + 0", L"2 --> (Ch12 * 80%) + 10", L"3 --> (Ch13 * 80%) + 0"}),
      ListLines());
  // One step: one undo takes it back.
  FocusList();
  Key('Z', false, /*ctrl=*/true);
  EXPECT_EQ(
      (Lines{L"1 --> (Ch11 * 50%) + 0", L"2 --> (Ch12 * 50%) + 10", L"3 --> (Ch13 * 50%) + 0"}),
      ListLines());
}

TEST_F(SeveralLinesTest, AChangeOneRouteRefusesChangesNoRoute) {
  OpenConfiguration();
  AddRoute({1, 11});
  AddRoute({.source = 2, .target = 12, .low = L"200"});
  AddRoute({3, 13});
  const Lines before = ListLines();
  FocusList();
  Key('A', false, /*ctrl=*/true);
  Key(VK_RETURN);
  HWND high = EditorControl(L"Edit", 1);
  SetWindowTextW(high, L"100");
  ClickEditorButton();
  const Messages messages = TakeMessages();
  ASSERT_EQ(1u, messages.size());
  EXPECT_EQ(0u, messages[0].find(L"Line 2, \"" + before[1] + L"\": ")) << "names the first refused";
  EXPECT_NE(std::wstring::npos, messages[0].find(L"No route was changed."));
  EXPECT_EQ(before, ListLines());

  // A double-click on one line afterwards modifies that route alone again.
  ASSERT_TRUE(test_support::DoubleClickListLine(Liste(), 2));
  EXPECT_TRUE(IsWindowEnabled(EditorControl(L"ComboBox", 0)));
  EXPECT_EQ(3, EditorValues().source);
}

TEST_F(SeveralLinesTest, TestModeDrivesTheFocusedLine) {
  FiveRoutes();
  ASSERT_TRUE(test_support::SetChecked(ConfButton(L"Test"), true));
  ASSERT_TRUE(test_support::SelectListLine(Liste(), 1));
  ASSERT_TRUE(test_support::ClickListLineWith(Liste(), 3, MK_SHIFT));  // the focus on line 3
  ClearLog();
  HWND slider = test_support::FindChildByClass(Conf(), TRACKBAR_CLASSW, 0);
  SendMessageW(slider, TBM_SETPOS, TRUE, 100);
  SendMessageW(Conf(), WM_VSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 100),
               reinterpret_cast<LPARAM>(slider));
  // The slider's top is 255: position 100 is DMX 155.
  EXPECT_EQ(155, host_.ChannelValue(4));
  EXPECT_EQ(155, host_.ChannelValue(14));
  EXPECT_EQ(0, host_.ChannelValue(12)) << "only the focused line's route";
  EXPECT_TRUE(TakeMessages().empty());
}

}  // namespace
}  // namespace tandrel::testing
