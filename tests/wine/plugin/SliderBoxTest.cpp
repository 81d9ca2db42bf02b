// The number boxes beside the sliders, typed into as a user types (keys
// through the host's plain message loop, Ctrl+V, Shift+Insert): the route
// editor's scale and offset boxes move their sliders at once, settle when
// left, refuse what cannot become a number and follow the slider's keys;
// "Add" and "Modify" take the number typed, for one route and for several;
// the configuration window's test level drives test mode as its slider does.
// The editor's and test mode's cases run with the plug-in in English and in
// German, and again in a German session (GermanUi.*, Wine in a German locale).
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <cwctype>
#include <string>
#include <vector>

#include "tests/support/KeyInput.h"
#include "tests/support/UserValue.h"
#include "tests/support/WindowTools.h"
#include "tests/wine/plugin/ConfFixture.h"
#include "text/Language.h"
#include "text/Texts.h"
#include "win32/WideText.h"
#include "windows/LanguageSetting.h"

namespace tandrel::testing {
namespace {

namespace windows = test_support::plugin_windows;
using Calls = std::vector<std::string>;
using Lines = std::vector<std::wstring>;
using text::Language;

enum class Box { Scale, Offset };

class SliderBoxTest : public ConfTest {
 protected:
  HWND OpenEditor() {
    OpenConfiguration();
    EXPECT_TRUE(test_support::ClickButton(PlusButton()));
    return Editor();
  }
  static HWND Slider(Box box) {
    return test_support::FindChildByClass(Editor(), TRACKBAR_CLASSW, box == Box::Scale ? 0 : 1);
  }
  static HWND NumberBox(Box box) {
    return box == Box::Scale ? windows::ScaleBox() : windows::OffsetBox();
  }
  static HWND TestSlider() { return test_support::FindChildByClass(Conf(), TRACKBAR_CLASSW, 0); }
  static int Position(HWND slider) {
    return static_cast<int>(SendMessageW(slider, TBM_GETPOS, 0, 0));
  }
  static std::wstring Text(HWND box) { return test_support::WindowText(box); }

  static void Press(UINT key, bool shift = false, bool ctrl = false) {
    ASSERT_TRUE(test_support::PressKey(key, shift, ctrl));
  }
  // Types text (digits, letters, '-', ' ', and '\b' as Backspace) into the
  // control with the focus.
  static void Type(const std::wstring& text) {
    for (const wchar_t c : text) {
      if (c == L'\b') {
        Press(VK_BACK);
      } else if (c == L'-') {
        Press(VK_OEM_MINUS);
      } else if (c == L' ') {
        Press(VK_SPACE);
      } else {
        Press(static_cast<UINT>(towupper(c)));
      }
    }
  }

  // As a user reaches a slider's box: Tab from the slider, which selects
  // the box's text.
  static void TabInto(HWND slider, HWND box) {
    SetForegroundWindow(GetParent(slider));
    SetFocus(slider);
    Press(VK_TAB);
    ASSERT_EQ(box, GetFocus());
  }
  // The slider dragged to position: it tells its window, as a drag does.
  static void Drag(HWND slider, int position) {
    SendMessageW(slider, TBM_SETPOS, TRUE, position);
    const bool vertical = (GetWindowLongW(slider, GWL_STYLE) & TBS_VERT) != 0;
    SendMessageW(GetParent(slider), vertical ? WM_VSCROLL : WM_HSCROLL,
                 MAKEWPARAM(TB_THUMBPOSITION, position), reinterpret_cast<LPARAM>(slider));
  }
  // What the clipboard holds for the next paste.
  static void SetClipboard(const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    ASSERT_NE(nullptr, memory);
    memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    EXPECT_NE(nullptr, SetClipboardData(CF_UNICODETEXT, memory));
    CloseClipboard();
  }
};

// Each key typed moves the slider at once when the box then holds a number
// within its range; the box shows what was typed.
TEST_F(SliderBoxTest, TypingMovesTheSliderAtOnce) {
  OpenEditor();
  const struct {
    const char* name;
    Box box;
    std::wstring keys;
    std::vector<int> positions;  // after each key
  } cases[] = {
      {"scale", Box::Scale, L"50", {5, 50}},
      {"scale with leading zeros", Box::Scale, L"007", {0, 0, 7}},
      {"scale's top", Box::Scale, L"200", {2, 20, 200}},
      {"offset below zero: a minus alone keeps the slider", Box::Offset, L"-12", {0, -1, -12}},
      {"offset's bottom", Box::Offset, L"-128", {0, -1, -12, -128}},
      {"offset above the range keeps the slider until left", Box::Offset, L"130", {1, 13, 13}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Drag(Slider(c.box), 0);
    TabInto(Slider(c.box), NumberBox(c.box));
    for (size_t key = 0; key < c.keys.size(); ++key) {
      Type(c.keys.substr(key, 1));
      EXPECT_EQ(c.keys.substr(0, key + 1), Text(NumberBox(c.box)));
      EXPECT_EQ(c.positions[key], Position(Slider(c.box))) << "after key " << key + 1;
    }
  }
  EXPECT_TRUE(TakeMessages().empty());
}

// Leaving the box (Tab, Shift+Tab, a click elsewhere) settles it: a number
// outside the range is brought into it, no number gives the slider's value
// back; the box then shows the slider's value.
TEST_F(SliderBoxTest, LeavingTheBoxSettlesIt) {
  OpenEditor();
  enum class Leave { Tab, ShiftTab, Click };
  const struct {
    const char* name;
    Box box;
    int start;
    std::wstring keys;  // typed over the box's selected text; "\b" is Backspace
    Leave leave;
    int settled;
  } cases[] = {
      {"scale above its top", Box::Scale, 100, L"250", Leave::Tab, 200},
      {"scale's digits all typed", Box::Scale, 100, L"999", Leave::Click, 200},
      {"offset below its bottom", Box::Offset, 0, L"-300", Leave::ShiftTab, -128},
      {"offset above its top", Box::Offset, 0, L"200", Leave::Click, 128},
      {"a minus alone", Box::Offset, -40, L"-", Leave::Tab, -40},
      {"emptied", Box::Scale, 60, L"\b", Leave::Tab, 60},
      {"blanks around", Box::Scale, 100, L" 42 ", Leave::Tab, 42},
      {"leading zeros", Box::Offset, 0, L"-007", Leave::Tab, -7},
  };
  HWND invert = test_support::FindChildByClass(Editor(), L"Button", 2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Drag(Slider(c.box), c.start);
    TabInto(Slider(c.box), NumberBox(c.box));
    Type(c.keys);
    switch (c.leave) {
      case Leave::Tab:
        Press(VK_TAB);
        break;
      case Leave::ShiftTab:
        Press(VK_TAB, /*shift=*/true);
        EXPECT_EQ(Slider(c.box), GetFocus());
        break;
      case Leave::Click:
        ASSERT_TRUE(test_support::ClickButton(invert));
        EXPECT_EQ(invert, GetFocus());
        break;
    }
    EXPECT_NE(NumberBox(c.box), GetFocus());
    EXPECT_EQ(c.settled, Position(Slider(c.box)));
    EXPECT_EQ(std::to_wstring(c.settled), Text(NumberBox(c.box)));
  }
  EXPECT_TRUE(TakeMessages().empty());
}

// A key or paste that would leave text that cannot become a number within
// the slider's digits is refused: the box and slider stay as they were.
TEST_F(SliderBoxTest, KeysAndPastesThatCannotBecomeANumberAreRefused) {
  OpenEditor();
  enum class Input { Keys, CtrlV, ShiftInsert, PasteMessage };
  const struct {
    const char* name;
    Box box;
    std::wstring typed;  // typed first, over the box's text
    Input input;
    std::wstring given;  // keys typed, or the clipboard's text
    std::wstring text;   // the box's text after
    int position;        // the slider's after
  } cases[] = {
      {"a letter", Box::Scale, L"5", Input::Keys, L"a", L"5", 5},
      {"letters over the selection", Box::Scale, L"", Input::Keys, L"x", L"100", 100},
      {"a minus where the scale has none", Box::Scale, L"", Input::Keys, L"-", L"100", 100},
      {"a fourth digit", Box::Scale, L"200", Input::Keys, L"0", L"200", 200},
      {"a minus after a digit", Box::Offset, L"1", Input::Keys, L"-", L"1", 1},
      {"a blank inside", Box::Offset, L"1", Input::Keys, L" 2", L"1 ", 1},
      {"Ctrl+V of letters", Box::Scale, L"7", Input::CtrlV, L"abc", L"7", 7},
      {"Ctrl+V of a number", Box::Scale, L"", Input::CtrlV, L"42", L"42", 42},
      {"Shift+Insert of a negative number", Box::Offset, L"", Input::ShiftInsert, L"-7", L"-7", -7},
      {"Shift+Insert of a decimal", Box::Offset, L"", Input::ShiftInsert, L"1.5", L"0", 0},
      {"WM_PASTE of a number and letters", Box::Scale, L"", Input::PasteMessage, L"12x", L"100",
       100},
      {"WM_PASTE of a number", Box::Offset, L"", Input::PasteMessage, L"-99", L"-99", -99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Drag(Slider(c.box), c.box == Box::Scale ? 100 : 0);
    TabInto(Slider(c.box), NumberBox(c.box));
    Type(c.typed);
    switch (c.input) {
      case Input::Keys:
        Type(c.given);
        break;
      case Input::CtrlV:
        SetClipboard(c.given);
        Press('V', false, /*ctrl=*/true);
        break;
      case Input::ShiftInsert:
        SetClipboard(c.given);
        Press(VK_INSERT, /*shift=*/true);
        break;
      case Input::PasteMessage:
        SetClipboard(c.given);
        SendMessageW(NumberBox(c.box), WM_PASTE, 0, 0);
        break;
    }
    EXPECT_EQ(c.text, Text(NumberBox(c.box)));
    EXPECT_EQ(c.position, Position(Slider(c.box)));
  }
  EXPECT_TRUE(TakeMessages().empty());
}

// The slider moved by its keys shows its value in the box; a number typed in
// the box that reads as the slider's value stays as typed until left.
TEST_F(SliderBoxTest, TheBoxFollowsTheSlidersKeysButNotWhatIsTyped) {
  OpenEditor();
  const struct {
    Box box;
    UINT key;
    std::wstring text;
  } steps[] = {
      {Box::Scale, VK_RIGHT, L"101"}, {Box::Scale, VK_LEFT, L"100"},
      {Box::Scale, VK_LEFT, L"99"},   {Box::Scale, VK_PRIOR, L"94"},
      {Box::Offset, VK_LEFT, L"-1"},  {Box::Offset, VK_HOME, L"-128"},
      {Box::Offset, VK_END, L"128"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(test_support::WindowText(NumberBox(step.box)) + L" then key " +
                 std::to_wstring(step.key));
    SetFocus(Slider(step.box));
    Press(step.key);
    EXPECT_EQ(step.text, Text(NumberBox(step.box)));
  }
  TabInto(Slider(Box::Scale), NumberBox(Box::Scale));
  Type(L"05");
  ASSERT_EQ(5, Position(Slider(Box::Scale)));
  // The slider tells its window where it is (as at the end of a drag).
  Drag(Slider(Box::Scale), 5);
  EXPECT_EQ(L"05", Text(NumberBox(Box::Scale))) << "what is typed stays under the caret";
  Press(VK_TAB);
  EXPECT_EQ(L"5", Text(NumberBox(Box::Scale)));
}

// The several-routes editor's boxes show the sliders as shown; a scale
// typed is applied to every route, and nothing the user left alone.
TEST_F(SliderBoxTest, TheSeveralRoutesEditorTakesATypedScale) {
  OpenConfiguration();
  AddRoute({1, 11, 50});
  AddRoute({2, 12, 50, 10});
  AddRoute({3, 13, 50, -5});
  SetForegroundWindow(Conf());
  SetFocus(Liste());
  Press('A', false, /*ctrl=*/true);
  Press(VK_RETURN);
  ASSERT_TRUE(IsWindowVisible(Editor()));
  EXPECT_EQ(L"50", Text(NumberBox(Box::Scale))) << "shared by all three";
  EXPECT_EQ(L"0", Text(NumberBox(Box::Offset))) << "not shared: the slider at its default";
  TabInto(Slider(Box::Scale), NumberBox(Box::Scale));
  Type(L"80");
  Press(VK_RETURN);
  EXPECT_EQ(
      (Lines{L"1 --> (Ch11 * 80%) + 0", L"2 --> (Ch12 * 80%) + 10", L"3 --> (Ch13 * 80%) - 5"}),
      ListLines());
  ASSERT_TRUE(test_support::SetChecked(Switch(), true));
  ASSERT_EQ(S_OK, host_.Report(2, 100));
  EXPECT_EQ(90, host_.ChannelValue(12)) << "the route table has the typed scale";
  EXPECT_TRUE(TakeMessages().empty());
}

// The language the plug-in speaks, set before it loads.
class SliderBoxInLanguageTest : public SliderBoxTest,
                                public ::testing::WithParamInterface<Language> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(setting_.SetString(std::wstring(win32::Wide(
        GetParam() == Language::German ? text::kGermanSetting : text::kEnglishSetting))));
    text::UseLanguage(GetParam());
    SliderBoxTest::SetUp();
  }
  void TearDown() override {
    SliderBoxTest::TearDown();
    text::UseLanguage(ui::ReadLanguage());
  }
  // Put back after the test's TearDown, once the plug-in is let go of.
  test_support::UserValue setting_{ui::kSettingsKey, ui::kLanguageValue};
};

// "Add" takes the number typed, whether Enter presses it from within the box
// (which is not left) or a click on it leaves the box first: the list line and
// the route table both have it.
TEST_P(SliderBoxInLanguageTest, ATypedNumberThenEnterAddsTheRouteWithIt) {
  OpenEditor();
  const struct {
    const char* name;
    int source;
    Box box;
    std::wstring keys;
    bool click;  // "Add" clicked, else Enter in the box
    std::wstring line;
    int report, mirrored;  // the source's value and the target's then
  } cases[] = {
      {"scale 50, Enter", 1, Box::Scale, L"50", false, L"1 --> (Ch11 * 50%) + 0", 200, 100},
      {"offset -12, Enter", 2, Box::Offset, L"-12", false, L"2 --> (Ch12 * 100%) - 12", 100, 88},
      {"scale above its top, clicked", 3, Box::Scale, L"250", true, L"3 --> (Ch13 * 200%) + 0", 60,
       120},
      {"offset emptied, Enter: the slider's", 4, Box::Offset, L"\b", false,
       L"4 --> (Ch14 * 100%) + 0", 70, 70},
      {"offset below its bottom, Enter", 5, Box::Offset, L"-999", false,
       L"5 --> (Ch15 * 100%) - 128", 200, 72},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FillEditor({c.source, c.source + 10});
    TabInto(Slider(c.box), NumberBox(c.box));
    Type(c.keys);
    if (c.click) {
      ASSERT_TRUE(test_support::ClickButton(EditorButton()));
    } else {
      Press(VK_RETURN);
    }
    ASSERT_FALSE(ListLines().empty());
    EXPECT_EQ(c.line, ListLines().back());
  }
  EXPECT_TRUE(TakeMessages().empty());
  ASSERT_TRUE(test_support::SetChecked(Switch(), true));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(S_OK, host_.Report(c.source, c.report));
    EXPECT_EQ(c.mirrored, host_.ChannelValue(c.source + 10));
  }

  // "Modify" the same: a route opened from the list, a scale typed, Enter.
  ASSERT_TRUE(test_support::DoubleClickListLine(Liste(), 0));
  ASSERT_EQ(std::wstring(win32::Wide(text::Text(text::TextId::ModifyButton).data())),
            test_support::WindowText(EditorButton()));
  EXPECT_EQ(L"50", Text(NumberBox(Box::Scale))) << "the route's own scale";
  TabInto(Slider(Box::Scale), NumberBox(Box::Scale));
  Type(L"75");
  Press(VK_RETURN);
  EXPECT_EQ(L"1 --> (Ch11 * 75%) + 0", ListLines().front());
  ASSERT_EQ(S_OK, host_.Report(1, 100));
  EXPECT_EQ(75, host_.ChannelValue(11));
  EXPECT_TRUE(TakeMessages().empty());
}

// The test level typed drives test mode exactly as the slider does: one
// step (one UserInteraction, the source's and target's values) for each
// change of the level, none for a key that leaves it where it is; the slider
// follows the box, and the box the slider.
TEST_P(SliderBoxInLanguageTest, TheTestLevelTypedDrivesTestModeAsTheSliderDoes) {
  OpenConfiguration();
  AddRoute({1, 5, 50});
  ASSERT_TRUE(test_support::SetChecked(ConfButton(text::TextId::TestBox), true));
  ASSERT_TRUE(test_support::SelectListLine(Liste(), 0));
  HWND box = windows::TestValueBox();
  ASSERT_NE(nullptr, box);
  EXPECT_EQ(L"0", Text(box)) << "the slider starts at its bottom";
  TabInto(TestSlider(), box);
  const auto step = [](int dmx, int mirrored) {
    return Calls{"MyStream", "MyStream.UserInteraction()",
                 "MyStream", "MyStream.SetChannel(1, " + std::to_string(dmx) + ", True)",
                 "MyStream", "MyStream.SetChannel(5, " + std::to_string(mirrored) + ", True)"};
  };
  const struct {
    std::wstring key;  // "\t" is Tab
    Calls calls;
    int position;
    std::wstring text;
  } keys[] = {
      {L"2", step(2, 1), 253, L"2"},       // 1 rounds to even 1
      {L"0", step(20, 10), 235, L"20"},    //
      {L"0", step(200, 100), 55, L"200"},  //
      {L"\b", step(20, 10), 235, L"20"},   // Backspace
      {L"\b", step(2, 1), 253, L"2"},      //
      {L"\b", {}, 253, L""},               // no level: the slider stays
      {L"3", step(3, 2), 252, L"3"},       // 1.5 rounds to even 2
      {L"0", step(30, 15), 225, L"30"},    //
      {L"0", {}, 225, L"300"},             // above the top: not until left
      {L"\t", step(255, 128), 0, L"255"},  // left: settled at the top
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(k.text);
    ClearLog();
    if (k.key == L"\t") {
      Press(VK_TAB);
    } else if (k.key == L"\b") {
      Press(VK_BACK);
    } else {
      Type(k.key);
    }
    EXPECT_EQ(k.calls, PluginCalls());
    EXPECT_EQ(k.position, Position(TestSlider()));
    EXPECT_EQ(k.text, Text(box));
  }
  // The slider's keys show the level in the box, test mode driven once.
  SetFocus(TestSlider());
  ClearLog();
  Press(VK_DOWN);
  EXPECT_EQ(step(254, 127), PluginCalls());
  EXPECT_EQ(L"254", Text(box));
  EXPECT_TRUE(TakeMessages().empty());

  // Test mode off: the slider follows the box, nothing is sent.
  ASSERT_TRUE(test_support::SetChecked(ConfButton(text::TextId::TestBox), false));
  TabInto(TestSlider(), box);
  ClearLog();
  Type(L"9");
  EXPECT_EQ(246, Position(TestSlider()));
  EXPECT_TRUE(PluginCalls().empty());
  EXPECT_TRUE(TakeMessages().empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, SliderBoxInLanguageTest,
                         ::testing::Values(Language::English, Language::German),
                         [](const auto& info) {
                           return info.param == Language::German ? "German" : "English";
                         });

}  // namespace
}  // namespace tandrel::testing
