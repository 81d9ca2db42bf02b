// The keyboard in the plug-in's four windows, typed as the system delivers it
// (key messages posted to the focused control) through the stand-in host's
// plain message loop, which does no dialog processing: the tab order, Enter
// and Esc, Space on buttons and check boxes, arrows in lists, drop-downs and
// sliders, and the help text, which takes no Tab and no typing.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/KeyInput.h"
#include "tests/support/WindowTools.h"
#include "tests/wine/plugin/ConfFixture.h"

namespace tandrel::testing {
namespace {

using Lines = std::vector<std::wstring>;
using Controls = std::vector<HWND>;

constexpr wchar_t kNoRoutes[] = L"no tandrels entered, plugin disabled";
constexpr wchar_t kRecursion[] = L"Wiring Output to input is not allowed (recursion) !";
constexpr wchar_t kHelpCaption[] = L"Form1";

// The table cases below open the windows through these, so they are public.
class KeyboardTest : public ConfTest {
 public:
  using ConfTest::AddRoute;
  using ConfTest::OpenConfiguration;
  host::StandInHost& Host() { return host_; }

  // Each window, opened as a user opens it.
  HWND OpenEditor() {
    OpenConfiguration();
    EXPECT_TRUE(test_support::ClickButton(PlusButton()));
    return Editor();
  }
  HWND OpenHelp() {
    OpenConfiguration();
    EXPECT_TRUE(test_support::ClickButton(ConfButton(L"Help")));
    return test_support::FindProcessWindow(kHelpCaption);
  }
  HWND ShowTool() {
    EXPECT_EQ(S_OK, host_.ShowTool());
    return ToolWindow();
  }

  static HWND HelpText(HWND help) { return test_support::FindChildByClass(help, L"Edit", 0); }
  static HWND EditorControl(const wchar_t* className, int index) {
    return test_support::FindChildByClass(Editor(), className, index);
  }

  // Types a key into the control with the focus.
  static void Press(UINT key, bool shift = false) {
    ASSERT_TRUE(test_support::PressKey(key, shift));
  }
};

// A window of the plug-in, opened, and the controls its tab order visits.
struct TabOrderCase {
  const char* name;
  Controls (*open)(KeyboardTest& test);
};

// Names the case in gtest's output.
void PrintTo(const TabOrderCase& c, std::ostream* out) { *out << c.name; }

class TabOrderTest : public KeyboardTest, public ::testing::WithParamInterface<TabOrderCase> {};

const TabOrderCase kTabOrders[] = {
    {"Configuration",
     [](KeyboardTest& test) {
       test.OpenConfiguration();
       return Controls{test_support::plugin_windows::ConfButton(L"OK"),
                       test_support::plugin_windows::ConfButton(L"Help"),
                       test_support::plugin_windows::Liste(),
                       test_support::plugin_windows::PlusButton(),
                       test_support::plugin_windows::MinusButton(),
                       test_support::plugin_windows::ConfButton(L"Test"),
                       test_support::FindChildByClass(test_support::plugin_windows::Configuration(),
                                                      TRACKBAR_CLASSW, 0),
                       test_support::plugin_windows::TestValueBox(),
                       test_support::plugin_windows::ConfButton(L"Save"),
                       test_support::plugin_windows::ConfButton(L"Load"),
                       test_support::plugin_windows::ConfButton(L"Keep with project")};
     }},
    {"RouteEditor",
     [](KeyboardTest& test) {
       HWND editor = test.OpenEditor();
       return Controls{test_support::FindChildByClass(editor, L"ComboBox", 0),
                       test_support::FindChildByClass(editor, L"ComboBox", 1),
                       test_support::FindChildByClass(editor, TRACKBAR_CLASSW, 0),
                       test_support::plugin_windows::ScaleBox(),
                       test_support::FindChildByText(editor, L"Add"),
                       test_support::FindChildByText(editor, L"Close"),
                       test_support::FindChildByClass(editor, TRACKBAR_CLASSW, 1),
                       test_support::plugin_windows::OffsetBox(),
                       test_support::FindChildByClass(editor, L"Button", 2),
                       // the route's extras: low, high, curve (the focus in
                       // its typing box), name, count
                       test_support::FindChildByClass(editor, L"Edit", 0),
                       test_support::FindChildByClass(editor, L"Edit", 1),
                       GetWindow(test_support::FindChildByClass(editor, L"ComboBox", 2), GW_CHILD),
                       test_support::FindChildByClass(editor, L"Edit", 2),
                       test_support::FindChildByClass(editor, L"Edit", 3)};
     }},
    {"Help",
     [](KeyboardTest& test) {
       HWND help = test.OpenHelp();
       return Controls{test_support::FindChildByClass(help, L"Edit", 0),
                       test_support::FindChildByText(help, L"Close")};
     }},
    // The switch is disabled until there are routes, and the lamp takes no focus.
    {"ToolWithoutRoutes",
     [](KeyboardTest& test) {
       HWND tool = test.ShowTool();
       return Controls{test_support::FindChildByText(tool, L"Exit")};
     }},
    {"ToolWithRoutes",
     [](KeyboardTest& test) {
       test.OpenConfiguration();
       test.AddRoute({1, 2});
       HWND tool = test.ShowTool();
       return Controls{test_support::plugin_windows::ToolSwitch(tool),
                       test_support::FindChildByText(tool, L"Exit")};
     }},
};

TEST_P(TabOrderTest, TabAndShiftTabWalkTheWindowsControlsRoundAndRound) {
  const Controls stops = GetParam().open(*this);
  ASSERT_FALSE(stops.empty());
  for (HWND stop : stops) ASSERT_NE(nullptr, stop);
  EXPECT_EQ(stops.front(), GetFocus()) << "the window opens with the focus on its first control";
  SetFocus(stops.front());
  const size_t count = stops.size();
  for (size_t step = 1; step <= count; ++step) {
    SCOPED_TRACE("Tab " + std::to_string(step));
    Press(VK_TAB);
    EXPECT_EQ(stops[step % count], GetFocus());
  }
  for (size_t step = 1; step <= count; ++step) {
    SCOPED_TRACE("Shift+Tab " + std::to_string(step));
    Press(VK_TAB, true);
    EXPECT_EQ(stops[(count - step % count) % count], GetFocus());
  }
  EXPECT_TRUE(TakeMessages().empty()) << "moving the focus presses nothing";
}

INSTANTIATE_TEST_SUITE_P(Windows, TabOrderTest, ::testing::ValuesIn(kTabOrders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardTest, EnterInTheEditorAddsOrModifiesTheRoute) {
  HWND editor = OpenEditor();
  ASSERT_NE(nullptr, editor);
  FillEditor({5, 9, 50, 10});
  EXPECT_EQ(EditorControl(L"ComboBox", 0), GetFocus());
  Press(VK_RETURN);
  EXPECT_EQ((Lines{L"5 --> (Ch9 * 50%) + 10"}), ListLines());
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_TRUE(IsWindowVisible(editor)) << "ready for the next route";

  // Enter from any control but a push button; a refusal shows its message
  // from within the key's handling, and nothing is added.
  FillEditor({1, 5});
  SetFocus(EditorControl(TRACKBAR_CLASSW, 1));
  Press(VK_RETURN);
  EXPECT_EQ((std::vector<std::wstring>{kRecursion}), TakeMessages());
  EXPECT_EQ(1u, ListLines().size());

  // Modify mode: Enter presses "Modify".
  ASSERT_TRUE(test_support::DoubleClickListLine(Liste(), 0));
  ASSERT_EQ(L"Modify", test_support::WindowText(EditorButton()));
  FillEditor({5, 9, 100, -20, true});
  SetFocus(EditorControl(L"Button", 2));  // the invert box
  Press(VK_RETURN);
  EXPECT_EQ((Lines{L"5 --> (Ch9 * 100%) - 20 INV"}), ListLines());
  EXPECT_TRUE(TakeMessages().empty());

  // On a push button Enter presses that button: here "Close".
  SetFocus(test_support::FindChildByText(editor, L"Close"));
  Press(VK_RETURN);
  EXPECT_FALSE(IsWindowVisible(editor));
  EXPECT_EQ(1u, ListLines().size());
}

// As in any dialog: Tab into "Low" holding 0 and typing 20 gives 20, not 200.
TEST_F(KeyboardTest, TabIntoATextBoxSelectsItsTextSoTypingReplacesIt) {
  OpenEditor();
  HWND low = EditorControl(L"Edit", 0);
  SetFocus(EditorControl(L"Button", 2));  // the invert box, the stop before it
  Press(VK_TAB);
  ASSERT_EQ(low, GetFocus());
  Press('2');
  Press('0');
  EXPECT_EQ(L"20", test_support::WindowText(low));
  // Shift+Tab back into it from "High" the same.
  Press(VK_TAB);
  Press(VK_TAB, /*shift=*/true);
  ASSERT_EQ(low, GetFocus());
  Press('7');
  EXPECT_EQ(L"7", test_support::WindowText(low));
}

TEST_F(KeyboardTest, EscInTheEditorClosesItAsCloseDoes) {
  HWND editor = OpenEditor();
  ASSERT_NE(nullptr, editor);
  Press(VK_ESCAPE);
  EXPECT_FALSE(IsWindowVisible(editor));
  // "Close" synchronises the list: an empty one is reported and switches off.
  EXPECT_EQ((std::vector<std::wstring>{kNoRoutes}), TakeMessages());
  EXPECT_FALSE(IsWindowEnabled(Switch()));

  // With routes: hidden, the routes kept and mirroring as it was.
  AddRoute({1, 2});
  ASSERT_TRUE(test_support::SetChecked(Switch(), true));
  ASSERT_TRUE(IsWindowVisible(editor));
  SetFocus(EditorControl(TRACKBAR_CLASSW, 0));
  Press(VK_ESCAPE);
  EXPECT_FALSE(IsWindowVisible(editor));
  EXPECT_TRUE(TakeMessages().empty());
  ASSERT_EQ(S_OK, host_.Report(1, 42));
  EXPECT_EQ(42, host_.ChannelValue(2));
}

TEST_F(KeyboardTest, AnOpenDropDownKeepsEnterAndEsc) {
  HWND editor = OpenEditor();
  ASSERT_NE(nullptr, editor);
  HWND source = EditorControl(L"ComboBox", 0);
  SetFocus(source);
  Press(VK_F4);
  ASSERT_TRUE(SendMessageW(source, CB_GETDROPPEDSTATE, 0, 0)) << "F4 opens the list";
  Press(VK_DOWN);
  Press(VK_RETURN);
  EXPECT_FALSE(SendMessageW(source, CB_GETDROPPEDSTATE, 0, 0)) << "Enter chose and closed";
  EXPECT_EQ(2, EditorValues().source);
  EXPECT_TRUE(ListLines().empty()) << "and added nothing";

  Press(VK_F4);
  ASSERT_TRUE(SendMessageW(source, CB_GETDROPPEDSTATE, 0, 0));
  Press(VK_ESCAPE);
  EXPECT_FALSE(SendMessageW(source, CB_GETDROPPEDSTATE, 0, 0)) << "Esc closed the list";
  EXPECT_TRUE(IsWindowVisible(editor)) << "and not the editor";
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(KeyboardTest, HelpTextTakesNoTypingNorTabAndEscClosesTheWindow) {
  HWND help = OpenHelp();
  ASSERT_NE(nullptr, help);
  HWND text = HelpText(help);
  HWND close = test_support::FindChildByText(help, L"Close");
  ASSERT_EQ(text, GetFocus());
  const std::wstring original = test_support::WindowText(text);
  SendMessageW(text, EM_SETSEL, 0, 0);  // the caret at the start

  Press(VK_TAB);
  EXPECT_EQ(close, GetFocus());
  Press(VK_TAB, true);
  EXPECT_EQ(text, GetFocus());
  EXPECT_EQ(original, test_support::WindowText(text)) << "no tab typed into the text";

  // Typing, a new line, deleting and cutting a selection change nothing.
  Press('X');
  Press(VK_RETURN);
  Press(VK_DELETE);
  SendMessageW(text, EM_SETSEL, 0, 20);
  Press(VK_BACK);
  SendMessageW(text, WM_CUT, 0, 0);
  EXPECT_EQ(original, test_support::WindowText(text)) << "the help is read-only";
  EXPECT_TRUE(IsWindowVisible(help));

  Press(VK_ESCAPE);
  EXPECT_FALSE(IsWindowVisible(help));
  // Shown again, the focus is back in the text.
  ASSERT_TRUE(test_support::ClickButton(ConfButton(L"Help")));
  EXPECT_TRUE(IsWindowVisible(help));
  EXPECT_EQ(text, GetFocus());
  EXPECT_EQ(original, test_support::WindowText(text));

  // Esc and Enter on "Close" close it too.
  for (UINT key : {VK_ESCAPE, VK_RETURN}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(test_support::ClickButton(ConfButton(L"Help")));
    SetFocus(close);
    Press(key);
    EXPECT_FALSE(IsWindowVisible(help));
  }
}

// Space on a check box toggles it, on a push button presses it; each through
// the window's own click handling.
struct SpaceCase {
  const char* name;
  HWND (*prepare)(KeyboardTest& test);  // opens the window, returns the control
  void (*check)(KeyboardTest& test, HWND control);
};

// Names the case in gtest's output.
void PrintTo(const SpaceCase& c, std::ostream* out) { *out << c.name; }

class SpaceTest : public KeyboardTest, public ::testing::WithParamInterface<SpaceCase> {};

const SpaceCase kSpaceCases[] = {
    {"EditorInvertBox",
     [](KeyboardTest& test) {
       test.OpenEditor();
       return test_support::FindChildByClass(test_support::plugin_windows::Editor(), L"Button", 2);
     },
     [](KeyboardTest&, HWND) { EXPECT_TRUE(test_support::plugin_windows::EditorValues().invert); }},
    {"ConfTestBox",
     [](KeyboardTest& test) {
       test.OpenConfiguration();
       return test_support::plugin_windows::ConfButton(L"Test");
     },
     [](KeyboardTest&, HWND box) { EXPECT_EQ(BST_CHECKED, test_support::CheckState(box)); }},
    {"ToolSwitch",
     [](KeyboardTest& test) {
       test.OpenConfiguration();
       test.AddRoute({1, 2});
       return test_support::plugin_windows::ToolSwitch(test.ShowTool());
     },
     [](KeyboardTest& test, HWND box) {
       EXPECT_EQ(BST_CHECKED, test_support::CheckState(box));
       auto& host = test.Host();
       ASSERT_EQ(S_OK, host.Report(1, 77));
       EXPECT_EQ(77, host.ChannelValue(2)) << "mirroring is on";
     }},
    {"ConfPlusButton",
     [](KeyboardTest& test) {
       test.OpenConfiguration();
       return test_support::plugin_windows::PlusButton();
     },
     [](KeyboardTest&, HWND) {
       EXPECT_TRUE(IsWindowVisible(test_support::plugin_windows::Editor())) << "the editor opened";
     }},
    {"ToolExit",
     [](KeyboardTest& test) {
       HWND tool = test.ShowTool();
       return test_support::FindChildByText(tool, L"Exit");
     },
     [](KeyboardTest&, HWND exit) { EXPECT_FALSE(IsWindowVisible(GetParent(exit))); }},
};

TEST_P(SpaceTest, SpaceTogglesOrPresses) {
  HWND control = GetParam().prepare(*this);
  ASSERT_NE(nullptr, control);
  SetFocus(control);
  ASSERT_EQ(control, GetFocus());
  Press(VK_SPACE);
  GetParam().check(*this, control);
  EXPECT_TRUE(TakeMessages().empty());
}

INSTANTIATE_TEST_SUITE_P(Controls, SpaceTest, ::testing::ValuesIn(kSpaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardTest, SpaceTogglesACheckBoxBackAndForth) {
  OpenEditor();
  HWND invert = EditorControl(L"Button", 2);
  SetFocus(invert);
  for (const int expected : {BST_CHECKED, BST_UNCHECKED, BST_CHECKED}) {
    Press(VK_SPACE);
    EXPECT_EQ(expected, test_support::CheckState(invert));
  }
}

// Arrow keys in a list, a drop-down and the sliders: one step each.
struct ArrowCase {
  const char* name;
  HWND (*prepare)(KeyboardTest& test);
  LRESULT (*read)(HWND control);
  std::vector<std::pair<UINT, LRESULT>> steps;  // key, the value after it
};

// Names the case in gtest's output.
void PrintTo(const ArrowCase& c, std::ostream* out) { *out << c.name; }

class ArrowTest : public KeyboardTest, public ::testing::WithParamInterface<ArrowCase> {};

LRESULT ListSelection(HWND list) { return SendMessageW(list, LB_GETCURSEL, 0, 0); }
LRESULT ComboSelection(HWND box) { return SendMessageW(box, CB_GETCURSEL, 0, 0); }
LRESULT SliderPosition(HWND slider) { return SendMessageW(slider, TBM_GETPOS, 0, 0); }

const ArrowCase kArrowCases[] = {
    {"RouteList",
     [](KeyboardTest& test) {
       test.OpenConfiguration();
       for (int source : {1, 3, 5}) test.AddRoute({source, source + 1});
       HWND list = test_support::plugin_windows::Liste();
       EXPECT_TRUE(test_support::SelectListLine(list, 0));
       return list;
     },
     &ListSelection,
     {{VK_DOWN, 1}, {VK_DOWN, 2}, {VK_DOWN, 2}, {VK_UP, 1}}},
    {"ChannelDropDown",
     [](KeyboardTest& test) {
       test.OpenEditor();
       return test_support::FindChildByClass(test_support::plugin_windows::Editor(), L"ComboBox",
                                             1);
     },
     &ComboSelection,
     {{VK_DOWN, 1}, {VK_DOWN, 2}, {VK_UP, 1}, {VK_UP, 0}, {VK_UP, 0}}},
    {"ScaleSlider",
     [](KeyboardTest& test) {
       test.OpenEditor();
       return test_support::FindChildByClass(test_support::plugin_windows::Editor(),
                                             TRACKBAR_CLASSW, 0);
     },
     &SliderPosition,
     {{VK_RIGHT, 101}, {VK_LEFT, 100}, {VK_LEFT, 99}, {VK_DOWN, 100}, {VK_UP, 99}}},
    {"OffsetSlider",
     [](KeyboardTest& test) {
       test.OpenEditor();
       return test_support::FindChildByClass(test_support::plugin_windows::Editor(),
                                             TRACKBAR_CLASSW, 1);
     },
     &SliderPosition,
     {{VK_LEFT, -1}, {VK_LEFT, -2}, {VK_RIGHT, -1}}},
    // Vertical, its top end 0: Up lowers the position.
    {"TestSlider",
     [](KeyboardTest& test) {
       test.OpenConfiguration();
       return test_support::FindChildByClass(test_support::plugin_windows::Configuration(),
                                             TRACKBAR_CLASSW, 0);
     },
     &SliderPosition,
     {{VK_UP, 254}, {VK_UP, 253}, {VK_DOWN, 254}}},
};

TEST_P(ArrowTest, ArrowsMoveOneStep) {
  HWND control = GetParam().prepare(*this);
  ASSERT_NE(nullptr, control);
  SetFocus(control);
  ASSERT_EQ(control, GetFocus());
  for (const auto& [key, expected] : GetParam().steps) {
    SCOPED_TRACE(key);
    Press(key);
    EXPECT_EQ(expected, GetParam().read(control));
    EXPECT_EQ(control, GetFocus()) << "the control keeps the focus";
  }
  EXPECT_TRUE(TakeMessages().empty());
}

INSTANTIATE_TEST_SUITE_P(Controls, ArrowTest, ::testing::ValuesIn(kArrowCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tandrel::testing
