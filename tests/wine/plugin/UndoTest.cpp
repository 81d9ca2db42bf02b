// Undo and redo of the routes' changes, typed as a user types them through
// the host's plain message loop: Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z in the
// configuration window and the route editor. After each undo the list, what
// the routes mirror and the tool window's switch are as they were.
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

constexpr wchar_t kNoRoutes[] = L"no tandrels entered, plugin disabled";
constexpr UINT kKeyY = 'Y';
constexpr UINT kKeyZ = 'Z';

class UndoTest : public ConfTest {
 protected:
  // The key with Ctrl held, typed into control (which gets the focus).
  void CtrlKeyIn(HWND control, UINT key, bool shift = false) {
    SetForegroundWindow(GetAncestor(control, GA_ROOT));
    SetFocus(control);
    ASSERT_EQ(control, GetFocus());
    ASSERT_TRUE(test_support::PressKey(key, shift, /*ctrl=*/true));
  }
  void Undo() { CtrlKeyIn(Liste(), kKeyZ); }
  // Ctrl+Y, or Ctrl+Shift+Z.
  void Redo(bool shiftZ = false) {
    if (shiftZ) {
      CtrlKeyIn(Liste(), kKeyZ, true);
    } else {
      CtrlKeyIn(Liste(), kKeyY);
    }
  }
  // Target's value after source is reported at 200, target first set to 0
  // (so 0 when nothing mirrors; no route here starts at a target).
  long Mirrored(long source, long target) {
    EXPECT_EQ(S_OK, host_.Report(target, 0));
    EXPECT_EQ(S_OK, host_.Report(source, 200));
    return host_.ChannelValue(target);
  }
  static int SelectedLine() { return test_support::SelectedListLine(Liste()); }
};

// What the user sees after each change: the lines, and what channel 1 at
// 200 gives on channel 2 (the first route's target) while mirroring is on.
struct Seen {
  Lines lines;
  long channel2;
};

TEST_F(UndoTest, EachChangeIsOneStepThatKeysUndoAndRedo) {
  OpenConfiguration();
  std::vector<Seen> seen{{{}, 0}};
  const auto look = [&] { seen.push_back({ListLines(), Mirrored(1, 2)}); };
  AddRoute({1, 2});
  ASSERT_TRUE(test_support::SetChecked(Switch(), true));
  look();
  // A block of three routes is one step.
  AddRoute({.source = 3, .target = 4, .count = L"3"});
  look();
  ASSERT_TRUE(test_support::DoubleClickListLine(Liste(), 0));
  FillEditor({1, 2, 50});
  ClickEditorButton();
  look();
  ASSERT_TRUE(test_support::SelectListLine(Liste(), 2));
  ASSERT_TRUE(test_support::ClickButton(MinusButton()));
  look();
  ASSERT_EQ((Lines{L"1 --> (Ch2 * 50%) + 0", L"3 --> (Ch4 * 100%) + 0", L"5 --> (Ch6 * 100%) + 0"}),
            seen.back().lines);
  ASSERT_EQ(100, seen.back().channel2);
  ASSERT_TRUE(TakeMessages().empty());

  // Back to the start, one key a step: the route table follows the list.
  for (size_t step = seen.size() - 1; step > 1; --step) {
    SCOPED_TRACE(step);
    Undo();
    EXPECT_EQ(seen[step - 1].lines, ListLines());
    EXPECT_EQ(seen[step - 1].channel2, Mirrored(1, 2));
    EXPECT_TRUE(IsWindowEnabled(Switch()));
    EXPECT_TRUE(test_support::CheckState(Switch()) == BST_CHECKED) << "the user's switch stays";
  }
  EXPECT_TRUE(TakeMessages().empty());
  // The first add undone: an empty list says so and ends mirroring.
  Undo();
  EXPECT_TRUE(ListLines().empty());
  EXPECT_EQ((Messages{kNoRoutes}), TakeMessages());
  EXPECT_FALSE(IsWindowEnabled(Switch()));
  EXPECT_EQ(BST_UNCHECKED, test_support::CheckState(Switch()));
  EXPECT_EQ(0, Mirrored(1, 2));
  Undo();  // nothing left to undo: nothing changes
  EXPECT_TRUE(ListLines().empty());
  EXPECT_TRUE(TakeMessages().empty());

  // And forward again, Ctrl+Y and Ctrl+Shift+Z in turn; the switch can be
  // operated again, and is on where the user turns it on.
  for (size_t step = 1; step < seen.size(); ++step) {
    SCOPED_TRACE(step);
    Redo(step % 2 == 0);
    EXPECT_EQ(seen[step].lines, ListLines());
    EXPECT_TRUE(IsWindowEnabled(Switch()));
    ASSERT_TRUE(test_support::SetChecked(Switch(), true));
    EXPECT_EQ(seen[step].channel2, Mirrored(1, 2));
  }
  Redo();  // nothing left to redo
  EXPECT_EQ(seen.back().lines, ListLines());
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(UndoTest, AnUndoShowsTheLinePutBackAndANewChangeEndsTheRedo) {
  OpenConfiguration();
  for (int source : {1, 3, 5}) AddRoute({source, source + 1});
  ASSERT_TRUE(test_support::SelectListLine(Liste(), 1));
  ASSERT_TRUE(test_support::ClickButton(MinusButton()));
  Undo();
  EXPECT_EQ(3u, ListLines().size());
  EXPECT_EQ(1, SelectedLine()) << "the line put back is selected";

  Redo();
  AddRoute({7, 8});
  const Lines now = ListLines();
  Redo();
  EXPECT_EQ(now, ListLines()) << "a new change leaves nothing to redo";
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(UndoTest, TheRouteEditorUndoesRoutesAndLeavesTypingToItsTextBoxes) {
  OpenConfiguration();
  AddRoute({1, 2});
  AddRoute({3, 4});
  HWND editor = Editor();
  ASSERT_TRUE(IsWindowVisible(editor));
  // In the name box with typing in it, Ctrl+Z takes the typing back.
  HWND name = test_support::FindChildByClass(editor, L"Edit", 2);
  SetFocus(name);
  ASSERT_TRUE(test_support::PressKey('X'));
  ASSERT_EQ(L"x", test_support::WindowText(name));
  CtrlKeyIn(name, kKeyZ);
  EXPECT_EQ(L"", test_support::WindowText(name));
  EXPECT_EQ(2u, ListLines().size());
  // Elsewhere in the editor it undoes the last add, and Ctrl+Y makes it again.
  HWND scale = test_support::FindChildByClass(editor, TRACKBAR_CLASSW, 0);
  CtrlKeyIn(scale, kKeyZ);
  EXPECT_EQ((Lines{L"1 --> (Ch2 * 100%) + 0"}), ListLines());
  CtrlKeyIn(scale, kKeyY);
  EXPECT_EQ(2u, ListLines().size());
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(UndoTest, AModificationUndoneWhileTheEditorModifiesKeepsItOnItsRoute) {
  OpenConfiguration();
  AddRoute({1, 2});
  AddRoute({3, 4});
  ASSERT_TRUE(test_support::DoubleClickListLine(Liste(), 1));  // modifying 3 -> 4
  FillEditor({3, 4, 50});
  ClickEditorButton();
  Undo();
  EXPECT_EQ((Lines{L"1 --> (Ch2 * 100%) + 0", L"3 --> (Ch4 * 100%) + 0"}), ListLines());
  // The editor still modifies that route, not a new one.
  FillEditor({3, 4, 25});
  ClickEditorButton();
  EXPECT_EQ((Lines{L"1 --> (Ch2 * 100%) + 0", L"3 --> (Ch4 * 25%) + 0"}), ListLines());
  EXPECT_TRUE(TakeMessages().empty());
}

}  // namespace
}  // namespace tandrel::testing
