// The configuration window and the route editor, driven as a user drives
// them, and what the routes made there mirror through the host.
#include <gtest/gtest.h>

#include <cstdio>

#include <windows.h>
#include <commctrl.h>

#include <cstddef>

#include "host/standin/Text.h"
#include "tests/support/WindowTools.h"
#include "tests/wine/plugin/ConfFixture.h"

namespace tandrel::testing {
namespace {

using Lines = std::vector<std::wstring>;
using Calls = std::vector<std::string>;

constexpr wchar_t kNoRoutes[] = L"no tandrels entered, plugin disabled";
constexpr wchar_t kRecursion[] = L"Wiring Output to input is not allowed (recursion) !";
constexpr wchar_t kTaken[] = L"Tandrel Output not allowed !";

struct Placed {
  const wchar_t* className;
  const wchar_t* text;
  int left, top, width, height;  // twips
};

// The children that take the focus, in tab order, with their places.
void ExpectTabOrder(HWND window, const std::vector<Placed>& expected) {
  std::vector<HWND> stops;
  for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (GetWindowLongW(c, GWL_STYLE) & WS_TABSTOP) stops.push_back(c);
  }
  ASSERT_EQ(expected.size(), stops.size());
  for (size_t i = 0; i < stops.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(0, _wcsicmp(expected[i].className, test_support::WindowClass(stops[i]).c_str()));
    EXPECT_EQ(expected[i].text, test_support::WindowText(stops[i]));
    RECT r;
    GetWindowRect(stops[i], &r);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(Twips(expected[i].left), r.left);
    EXPECT_EQ(Twips(expected[i].top), r.top);
    EXPECT_EQ(Twips(expected[i].width), r.right - r.left);
    if (_wcsicmp(expected[i].className, L"ComboBox") != 0) {  // a closed box is as high as its font
      EXPECT_EQ(Twips(expected[i].height), r.bottom - r.top);
    }
  }
}

void ExpectClientSize(HWND window, int width, int height) {
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(Twips(width), client.right);
  EXPECT_EQ(Twips(height), client.bottom);
}

TEST_F(ConfTest, ConfigureShowsOneConfigurationWindowReadingTheChannelCountOnce) {
  ClearLog();
  HWND conf = OpenConfiguration();
  ASSERT_NE(nullptr, conf);
  EXPECT_TRUE(IsWindowVisible(conf));
  EXPECT_EQ(nullptr, GetWindow(conf, GW_OWNER));
  OpenConfiguration();
  int windows = 0;
  for (HWND w : test_support::ProcessWindows())
    windows += test_support::WindowText(w) == L"Configuration";
  EXPECT_EQ(1, windows);
  EXPECT_EQ((Calls{"ChannelMAXCHANNELS"}), PluginCalls());
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(ConfTest, ConfigurationWindowLayout) {
  HWND conf = OpenConfiguration();
  ExpectClientSize(conf, 3444, 5832);
  ExpectTabOrder(conf, {{L"Button", L"OK", 240, 4920, 3012, 372},
                        {L"Button", L"Help", 2520, 4200, 732, 372},
                        {L"ListBox", L"", 240, 720, 2172, 3312},
                        {L"Button", L"", 2640, 720, 492, 492},
                        {L"Button", L"", 2640, 1440, 492, 492},
                        {L"Button", L"Test", 2520, 3720, 732, 252},
                        {TRACKBAR_CLASSW, L"", 2520, 2400, 252, 1212},
                        {test_support::plugin_windows::kNumberBoxClass, L"0", 2520, 2040, 732, 288},
                        {L"Button", L"Save", 360, 4200, 852, 372},
                        {L"Button", L"Load", 1440, 4200, 852, 372},
                        {L"Button", L"Keep with project", 240, 5412, 3012, 252}});
  for (const wchar_t* label : {L"Tandrel DMX Channels", L"255", L"128", L"0"}) {
    EXPECT_NE(nullptr, test_support::FindChildByText(conf, label))
        << host::Utf8(std::wstring(label));
  }
  for (HWND picture : {PlusButton(), MinusButton()}) {
    EXPECT_NE(0, SendMessageW(picture, BM_GETIMAGE, IMAGE_ICON, 0)) << "a picture, no text";
  }
  HWND slider = test_support::FindChildByClass(conf, TRACKBAR_CLASSW, 0);
  EXPECT_EQ(0, SendMessageW(slider, TBM_GETRANGEMIN, 0, 0));
  EXPECT_EQ(255, SendMessageW(slider, TBM_GETRANGEMAX, 0, 0));
  EXPECT_EQ(255, SendMessageW(slider, TBM_GETPOS, 0, 0));
  EXPECT_EQ(64, SendMessageW(slider, TBM_GETPAGESIZE, 0, 0));
  EXPECT_EQ(1, SendMessageW(slider, TBM_GETLINESIZE, 0, 0));
  EXPECT_EQ(nullptr, reinterpret_cast<HWND>(SendMessageW(slider, TBM_GETTOOLTIPS, 0, 0)))
      << "no position tooltip while dragging";
  EXPECT_EQ(BST_UNCHECKED, test_support::CheckState(ConfButton(L"Test")));
  EXPECT_EQ(BST_UNCHECKED, test_support::CheckState(ConfButton(L"Keep with project")));
  EXPECT_EQ(0, test_support::ListLineCount(Liste()));
}

// The tools added to tooltip controls on this thread while it lives, with
// the size each tool info gave: Wine's common controls accept any size, so
// the size is checked where it is sent.
class ToolAdditions {
 public:
  struct Added {
    UINT size;
    UINT_PTR id;
  };
  ToolAdditions() {
    added_ = &tools_;
    hook_ = SetWindowsHookExW(WH_CALLWNDPROC, &Record, nullptr, GetCurrentThreadId());
  }
  ~ToolAdditions() {
    if (hook_) UnhookWindowsHookEx(hook_);
    added_ = nullptr;
  }
  ToolAdditions(const ToolAdditions&) = delete;
  ToolAdditions& operator=(const ToolAdditions&) = delete;
  bool Watching() const { return hook_ != nullptr; }
  const std::vector<Added>& Tools() const { return tools_; }

 private:
  static LRESULT CALLBACK Record(int code, WPARAM sentByThisThread, LPARAM message) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(message);
    if (code == HC_ACTION && added_ && sent->message == TTM_ADDTOOLW && sent->lParam &&
        _wcsicmp(test_support::WindowClass(sent->hwnd).c_str(), TOOLTIPS_CLASSW) == 0) {
      const auto* tool = reinterpret_cast<const TTTOOLINFOW*>(sent->lParam);
      added_->push_back({tool->cbSize, tool->uId});
    }
    return CallNextHookEx(nullptr, code, sentByThisThread, message);
  }
  static inline std::vector<Added>* added_ = nullptr;
  std::vector<Added> tools_;
  HHOOK hook_ = nullptr;
};

// The test slider's hover text is a tool of a tooltip control of the
// configuration window's own. A host without a visual-styles manifest (the
// test program has none) runs with version 5 of the common controls, which
// refuses a tool info larger than its own (up to and with lParam).
TEST_F(ConfTest, TestSliderHoverTextRegistersWithCommonControlsVersion5) {
  constexpr UINT kToolInfoVersion5Size = offsetof(TTTOOLINFOW, lParam) + sizeof(LPARAM);
  ToolAdditions additions;
  ASSERT_TRUE(additions.Watching());
  HWND conf = OpenConfiguration();
  HWND slider = test_support::FindChildByClass(conf, TRACKBAR_CLASSW, 0);
  ASSERT_NE(nullptr, slider);

  int sliderTools = 0;
  for (const auto& added : additions.Tools()) {
    if (added.id != reinterpret_cast<UINT_PTR>(slider)) continue;
    ++sliderTools;
    EXPECT_LE(added.size, kToolInfoVersion5Size) << "a size version 5 refuses";
    EXPECT_GE(added.size, static_cast<UINT>(TTTOOLINFOW_V1_SIZE));
  }
  EXPECT_EQ(1, sliderTools);

  // The tooltip control holds that one tool, with its text.
  constexpr int kTextCapacity = 80;  // what a tooltip keeps of a tool's text
  HWND hover = nullptr;
  std::wstring hoverText;
  for (HWND window : test_support::ProcessWindows()) {
    if (GetWindow(window, GW_OWNER) != conf ||
        _wcsicmp(test_support::WindowClass(window).c_str(), TOOLTIPS_CLASSW) != 0) {
      continue;
    }
    const LRESULT tools = SendMessageW(window, TTM_GETTOOLCOUNT, 0, 0);
    for (LRESULT i = 0; i < tools; ++i) {
      wchar_t text[kTextCapacity] = {};
      TTTOOLINFOW tool{};
      tool.cbSize = kToolInfoVersion5Size;
      tool.lpszText = text;
      if (SendMessageW(window, TTM_ENUMTOOLSW, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(&tool)) &&
          tool.uId == reinterpret_cast<UINT_PTR>(slider)) {
        EXPECT_EQ(nullptr, hover) << "one hover text";
        hover = window;
        hoverText = text;
      }
    }
  }
  ASSERT_NE(nullptr, hover) << "no tooltip control holds the slider's hover text";
  EXPECT_EQ(1, SendMessageW(hover, TTM_GETTOOLCOUNT, 0, 0));
  EXPECT_EQ(L"DMX-Value", hoverText);
}

TEST_F(ConfTest, EditorLayoutAndChannelLists) {
  host_.Services().SetMaxChannels(24);
  OpenConfiguration();
  ASSERT_TRUE(test_support::ClickButton(PlusButton()));
  HWND editor = Editor();
  ASSERT_NE(nullptr, editor);
  EXPECT_TRUE(IsWindowVisible(editor));
  // The original controls keep their places and tab order, each slider
  // followed by its number box; the route's extras follow in a column to
  // their right.
  constexpr const wchar_t* kNumberBox = test_support::plugin_windows::kNumberBoxClass;
  ExpectClientSize(editor, 6840, 3084);
  ExpectTabOrder(editor, {{L"ComboBox", L"1", 1680, 240, 1092, 288},
                          {L"ComboBox", L"1", 1680, 720, 1092, 288},
                          {TRACKBAR_CLASSW, L"", 1560, 1200, 1332, 252},
                          {kNumberBox, L"100", 2952, 1182, 600, 288},
                          {L"Button", L"Add", 1680, 2520, 972, 372},
                          {L"Button", L"Close", 480, 2520, 972, 372},
                          {TRACKBAR_CLASSW, L"", 1560, 1680, 1332, 252},
                          {kNumberBox, L"0", 2952, 1662, 600, 288},
                          {L"Button", L"", 1680, 2040, 252, 252},
                          {L"Edit", L"0", 4860, 240, 732, 288},
                          {L"Edit", L"255", 4860, 720, 732, 288},
                          {L"ComboBox", L"linear", 4860, 1200, 1800, 288},
                          {L"Edit", L"", 4860, 1680, 1800, 288},
                          {L"Edit", L"1", 4860, 2040, 732, 288}});
  for (const wchar_t* label :
       {L"Base-Channel", L"Tandrel-Channel", L"Scale 0-200%", L"Offset -128/128", L"Invert", L"Low",
        L"High", L"Curve", L"Name", L"Count"}) {
    HWND control = test_support::FindChildByText(editor, label);
    ASSERT_NE(nullptr, control) << host::Utf8(std::wstring(label));
    EXPECT_EQ(SS_RIGHT, GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK);
  }
  for (int list = 0; list < 2; ++list) {
    HWND box = test_support::FindChildByClass(editor, L"ComboBox", list);
    EXPECT_EQ(CBS_DROPDOWNLIST, GetWindowLongW(box, GWL_STYLE) & 3);
    ASSERT_EQ(24, SendMessageW(box, CB_GETCOUNT, 0, 0));
    wchar_t text[16];
    SendMessageW(box, CB_GETLBTEXT, 23, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(L"24", text);
  }
  const struct {
    int index, low, high, position, page;
  } sliders[] = {{0, 0, 200, 100, 5}, {1, -128, 128, 0, 5}};
  for (const auto& s : sliders) {
    HWND slider = test_support::FindChildByClass(editor, TRACKBAR_CLASSW, s.index);
    EXPECT_EQ(s.low, SendMessageW(slider, TBM_GETRANGEMIN, 0, 0));
    EXPECT_EQ(s.high, SendMessageW(slider, TBM_GETRANGEMAX, 0, 0));
    EXPECT_EQ(s.position, SendMessageW(slider, TBM_GETPOS, 0, 0));
    EXPECT_EQ(s.page, SendMessageW(slider, TBM_GETPAGESIZE, 0, 0));
  }
  const RouteInput start = EditorValues();
  EXPECT_EQ(1, start.source);
  EXPECT_EQ(1, start.target);
  EXPECT_FALSE(start.invert);
}

TEST_F(ConfTest, FirstRouteOnAFreshWindowMirrorsThroughTheHost) {
  OpenConfiguration();
  AddRoute({5, 9, 50, 10});
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ((Lines{L"5 --> (Ch9 * 50%) + 10"}), ListLines());
  EXPECT_TRUE(IsWindowVisible(Editor())) << "ready for the next route";
  EXPECT_TRUE(IsWindowEnabled(Switch()));
  EXPECT_EQ(BST_UNCHECKED, test_support::CheckState(Switch()))
      << "a synchronisation never ticks it";

  ClearLog();
  ASSERT_EQ(S_OK, host_.Report(5, 200));
  EXPECT_TRUE(PluginCalls().empty()) << "mirroring is still off";

  ASSERT_TRUE(test_support::SetChecked(Switch(), true));
  ClearLog();
  long result = 99;
  ASSERT_EQ(S_OK, host_.Report(5, 200, &result));
  EXPECT_EQ(0, result);
  EXPECT_EQ((Calls{"MyStream", "MyStream.UserInteraction()", "MyStream",
                   "MyStream.SetChannel(9, 110, True)",
                   // the host reports channel 9 back from within SetChannel
                   "MyStream", "MyStream.UserInteraction()"}),
            PluginCalls());
  EXPECT_EQ(110, host_.ChannelValue(9));
}

TEST_F(ConfTest, ChainsAndSeveralTargetsMirrorInTableOrderWithNestedReports) {
  OpenConfiguration();
  AddRoute({1, 2});
  AddRoute({2, 3, 50, 10});
  AddRoute({1, 4, 100, -5, true});
  ASSERT_TRUE(TakeMessages().empty());
  ASSERT_TRUE(test_support::SetChecked(Switch(), true));
  ClearLog();
  ASSERT_EQ(S_OK, host_.Report(1, 200));
  EXPECT_EQ((Calls{"MyStream", "MyStream.UserInteraction()", "MyStream",
                   "MyStream.SetChannel(2, 200, True)", "MyStream",
                   "MyStream.UserInteraction()",  // report of 2
                   "MyStream", "MyStream.SetChannel(3, 110, True)", "MyStream",
                   "MyStream.UserInteraction()",                    // report of 3
                   "MyStream", "MyStream.SetChannel(4, 60, True)",  // 255 - (200 - 5)
                   "MyStream", "MyStream.UserInteraction()"}),      // report of 4
            PluginCalls());
}

TEST_F(ConfTest, ACurvedLimitedNamedBlockOfTwelveRoutesMirrorsThroughTheHost) {
  OpenConfiguration();
  RouteInput block{101, 201, 100, 0, false};
  block.low = L"10";
  block.high = L"200";
  block.curve = L"square";
  block.name = L"Front wash L";
  block.count = L"12";
  AddRoute(block);
  EXPECT_TRUE(TakeMessages().empty());
  Lines expected;
  for (int k = 0; k < 12; ++k) {
    expected.push_back(std::to_wstring(101 + k) + L" --> (Ch" + std::to_wstring(201 + k) +
                       L" * 100%) + 0 [10..200 sq] Front wash L");
  }
  EXPECT_EQ(expected, ListLines());
  ASSERT_TRUE(test_support::ClickButton(ConfButton(L"OK")));
  ASSERT_TRUE(test_support::SetChecked(Switch(), true));
  // Each source through the square curve, then the limits.
  const struct { int value, mirrored; } levels[] = {{0, 10}, {128, 64}, {200, 157}, {255, 200}};
  for (int k = 0; k < 12; ++k) {
    for (const auto& level : levels) {
      ASSERT_EQ(S_OK, host_.Report(101 + k, level.value));
      EXPECT_EQ(level.mirrored, host_.ChannelValue(201 + k))
          << "route " << k << " at " << level.value;
    }
  }
  // A block that would reach a target already taken adds nothing and says so once.
  OpenConfiguration();
  ASSERT_TRUE(test_support::ClickButton(PlusButton()));
  RouteInput clash{50, 195, 100, 0, false};
  clash.count = L"12";
  FillEditor(clash);
  ClickEditorButton();
  EXPECT_EQ((Lines{L"Tandrel-Channel 201 (route 7 of the block of 12): Tandrel Output not allowed "
                   L"! No route "
                   L"of the block was added."}),
            TakeMessages());
  EXPECT_EQ(expected, ListLines());
}

TEST_F(ConfTest, RefusedRoutesShowOneMessagePerHitAndChangeNothing) {
  OpenConfiguration();
  AddRoute({9, 7});
  AddRoute({7, 8});  // a chain: its source is the first route's target
  ASSERT_TRUE(TakeMessages().empty());
  const Lines before = ListLines();

  const struct {
    const char* name;
    RouteInput route;
    std::vector<std::wstring> messages;
  } cases[] = {
      {"target is a source", {1, 9}, {kRecursion}},
      {"target is taken", {1, 8}, {kTaken}},
      {"taken by route 0, a source in route 1", {5, 7}, {kTaken, kRecursion}},
      {"feeds itself", {4, 4}, {kRecursion}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AddRoute(c.route);
    EXPECT_EQ(c.messages, TakeMessages());
    EXPECT_EQ(before, ListLines());
    EXPECT_TRUE(IsWindowVisible(Editor()));
    const RouteInput kept = EditorValues();
    EXPECT_EQ(c.route.source, kept.source);
    EXPECT_EQ(c.route.target, kept.target);
  }
  // One source may feed several targets.
  AddRoute({9, 10});
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(3u, ListLines().size());
}

TEST_F(ConfTest, DoubleClickModifiesARouteInPlace) {
  OpenConfiguration();
  AddRoute({1, 2});
  AddRoute({3, 4, 100, 0, true});
  ASSERT_TRUE(test_support::DoubleClickListLine(Liste(), 1));
  EXPECT_EQ(L"Modify", test_support::WindowText(EditorButton()));
  const RouteInput shown = EditorValues();
  EXPECT_EQ(3, shown.source);
  EXPECT_EQ(4, shown.target);
  EXPECT_TRUE(shown.invert);

  // Its own target does not block it; the line changes in place.
  FillEditor({3, 4, 50, -20, false});
  ClickEditorButton();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ((Lines{L"1 --> (Ch2 * 100%) + 0", L"3 --> (Ch4 * 50%) - 20"}), ListLines());

  // Onto another route's target: refused, line and route as they were.
  FillEditor({3, 2, 50, -20, false});
  ClickEditorButton();
  EXPECT_EQ((std::vector<std::wstring>{kTaken}), TakeMessages());
  EXPECT_EQ((Lines{L"1 --> (Ch2 * 100%) + 0", L"3 --> (Ch4 * 50%) - 20"}), ListLines());
  ASSERT_TRUE(test_support::SetChecked(Switch(), true));
  ClearLog();
  ASSERT_EQ(S_OK, host_.Report(3, 100));
  EXPECT_EQ(30, host_.ChannelValue(4));

  // A double-click with no line selected adds; the caption stays as it was.
  test_support::ClearListSelection(Liste());
  SendMessageW(Conf(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(Liste()), LBN_DBLCLK),
               reinterpret_cast<LPARAM>(Liste()));
  EXPECT_EQ(L"Modify", test_support::WindowText(EditorButton()));
  FillEditor({5, 6});
  ClickEditorButton();
  EXPECT_EQ(3u, ListLines().size());
}

// A name belongs to one route: after an Add the name box is empty, so a
// block added next does not take it silently; the other controls keep their
// values, a Modify keeps the name it stored, and "+" after it starts the
// next route without that name.
TEST_F(ConfTest, TheNameBoxEmptiesAfterAnAddAndWhenAnAddFollowsAModify) {
  OpenConfiguration();
  AddRoute({.source = 1, .target = 2, .scale = 50, .name = L"Dimmer"});
  RouteInput after = EditorValues();
  EXPECT_EQ(L"", after.name);
  EXPECT_EQ(1, after.source);
  EXPECT_EQ(2, after.target);
  EXPECT_EQ(50, after.scale);
  ASSERT_TRUE(test_support::DoubleClickListLine(Liste(), 0));
  FillEditor({.source = 1, .target = 2, .scale = 60, .name = L"Dimmer"});
  ClickEditorButton();
  EXPECT_EQ(L"Dimmer", EditorValues().name);
  // "+" after that modification starts a new route: without the name, the
  // other controls as they were.
  ASSERT_TRUE(test_support::ClickButton(PlusButton()));
  after = EditorValues();
  EXPECT_EQ(L"", after.name);
  EXPECT_EQ(60, after.scale);
  EXPECT_EQ(L"Add", test_support::WindowText(EditorButton()));
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(ConfTest, RemovingTheRouteBeingModifiedNeverOverwritesAnother) {
  OpenConfiguration();
  AddRoute({1, 2});
  AddRoute({3, 4});
  AddRoute({5, 6});
  ASSERT_TRUE(test_support::DoubleClickListLine(Liste(), 1));  // modifying 3 -> 4
  ASSERT_TRUE(test_support::SelectListLine(Liste(), 1));
  ASSERT_TRUE(test_support::ClickButton(MinusButton()));
  const Lines left{L"1 --> (Ch2 * 100%) + 0", L"5 --> (Ch6 * 100%) + 0"};
  ASSERT_EQ(left, ListLines());
  FillEditor({3, 7});
  ClickEditorButton();
  EXPECT_EQ((std::vector<std::wstring>{
                L"The route being modified is no longer in the list; nothing was changed."}),
            TakeMessages());
  EXPECT_EQ(left, ListLines());

  // A route being modified follows its line when an earlier line goes.
  ASSERT_TRUE(test_support::DoubleClickListLine(Liste(), 1));  // modifying 5 -> 6
  ASSERT_TRUE(test_support::SelectListLine(Liste(), 0));
  ASSERT_TRUE(test_support::ClickButton(MinusButton()));
  FillEditor({5, 6, 50});
  ClickEditorButton();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ((Lines{L"5 --> (Ch6 * 50%) + 0"}), ListLines());
}

TEST_F(ConfTest, RemoveWithAndWithoutSelection) {
  OpenConfiguration();
  AddRoute({1, 2});
  AddRoute({3, 4});
  ASSERT_TRUE(test_support::SetChecked(Switch(), true));

  test_support::ClearListSelection(Liste());
  ASSERT_TRUE(test_support::ClickButton(MinusButton()));
  EXPECT_EQ(2u, ListLines().size()) << "nothing selected, nothing removed";
  EXPECT_TRUE(TakeMessages().empty());

  ASSERT_TRUE(test_support::SelectListLine(Liste(), 0));
  ASSERT_TRUE(test_support::ClickButton(MinusButton()));
  EXPECT_EQ((Lines{L"3 --> (Ch4 * 100%) + 0"}), ListLines());
  ClearLog();
  ASSERT_EQ(S_OK, host_.Report(1, 50));
  ASSERT_EQ(S_OK, host_.Report(3, 50));
  EXPECT_EQ(0, host_.ChannelValue(2)) << "the removed route is gone from the table";
  EXPECT_EQ(50, host_.ChannelValue(4));

  // Removing the last line switches mirroring off.
  ASSERT_TRUE(test_support::SelectListLine(Liste(), 0));
  ASSERT_TRUE(test_support::ClickButton(MinusButton()));
  EXPECT_EQ((std::vector<std::wstring>{kNoRoutes}), TakeMessages());
  EXPECT_FALSE(IsWindowEnabled(Switch()));
  EXPECT_EQ(BST_UNCHECKED, test_support::CheckState(Switch()));
  ClearLog();
  ASSERT_EQ(S_OK, host_.Report(3, 60));
  EXPECT_TRUE(PluginCalls().empty());
}

TEST_F(ConfTest, OkAndCloseOnAnEmptyListSwitchMirroringOff) {
  OpenConfiguration();
  // The editor's Close synchronises too.
  ASSERT_TRUE(test_support::ClickButton(PlusButton()));
  ASSERT_TRUE(test_support::ClickButton(test_support::FindChildByText(Editor(), L"Close")));
  EXPECT_FALSE(IsWindowVisible(Editor()));
  EXPECT_EQ((std::vector<std::wstring>{kNoRoutes}), TakeMessages());

  ASSERT_TRUE(test_support::ClickButton(ConfButton(L"OK")));
  EXPECT_EQ((std::vector<std::wstring>{kNoRoutes}), TakeMessages());
  EXPECT_FALSE(IsWindowVisible(Conf()));
  EXPECT_FALSE(IsWindowEnabled(Switch()));
  EXPECT_EQ(BST_UNCHECKED, test_support::CheckState(Switch()));
}

TEST_F(ConfTest, ASynchronisationNeverSwitchesMirroringOn) {
  OpenConfiguration();
  AddRoute({1, 2});
  ASSERT_TRUE(test_support::SetChecked(Switch(), true));
  ASSERT_TRUE(test_support::SelectListLine(Liste(), 0));
  ASSERT_TRUE(test_support::ClickButton(MinusButton()));  // empty: off
  EXPECT_EQ((std::vector<std::wstring>{kNoRoutes}), TakeMessages());
  // The removed route is gone for good: entering it again is no conflict.
  AddRoute({1, 2});
  EXPECT_TRUE(TakeMessages().empty());
  ASSERT_TRUE(test_support::ClickButton(ConfButton(L"OK")));
  EXPECT_TRUE(IsWindowEnabled(Switch()));
  EXPECT_EQ(BST_UNCHECKED, test_support::CheckState(Switch()));
  ClearLog();
  ASSERT_EQ(S_OK, host_.Report(1, 200));
  EXPECT_TRUE(PluginCalls().empty());
}

TEST_F(ConfTest, TitleBarCloseHidesAndKeepsTheList) {
  OpenConfiguration();
  AddRoute({1, 2});
  ASSERT_TRUE(test_support::SetChecked(Switch(), true));
  HWND conf = Conf();
  HWND editor = Editor();
  SendMessageW(editor, WM_CLOSE, 0, 0);
  SendMessageW(conf, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(conf));
  EXPECT_FALSE(IsWindowVisible(conf));
  EXPECT_FALSE(IsWindowVisible(editor));

  OpenConfiguration();
  EXPECT_EQ(conf, Conf());
  EXPECT_EQ((Lines{L"1 --> (Ch2 * 100%) + 0"}), ListLines());
  ASSERT_TRUE(test_support::ClickButton(ConfButton(L"OK")));
  EXPECT_TRUE(TakeMessages().empty()) << "the list survived, so OK keeps mirroring on";
  ClearLog();
  ASSERT_EQ(S_OK, host_.Report(1, 77));
  EXPECT_EQ(77, host_.ChannelValue(2));
}

struct ChannelCountCase {
  long hostChannels;
  int listed;
};
void PrintTo(const ChannelCountCase& c, std::ostream* out) { *out << c.hostChannels; }

class ChannelCountTest : public ConfTest, public ::testing::WithParamInterface<ChannelCountCase> {};

// Channel counts the editor's lists cannot hold as they are: none for 0 or
// less, at most 32,767 (list indices are 16-bit).
TEST_P(ChannelCountTest, EditorOffersWhatItCanAndRefusesToAddWithoutChannels) {
  host_.Services().SetMaxChannels(GetParam().hostChannels);
  OpenConfiguration();
  ASSERT_TRUE(test_support::ClickButton(PlusButton()));
  HWND source = test_support::FindChildByClass(Editor(), L"ComboBox", 0);
  EXPECT_EQ(GetParam().listed, SendMessageW(source, CB_GETCOUNT, 0, 0));
  if (GetParam().listed == 0) {
    ClickEditorButton();
    EXPECT_EQ((std::vector<std::wstring>{L"Choose a Base-Channel and a Tandrel-Channel first.",
                                         kNoRoutes}),
              TakeMessages());
    EXPECT_TRUE(ListLines().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(HostChannelCounts, ChannelCountTest,
                         ::testing::Values(ChannelCountCase{0, 0}, ChannelCountCase{-5, 0},
                                           ChannelCountCase{40000, 32767}),
                         [](const auto& info) {
                           const long n = info.param.hostChannels;
                           return (n < 0 ? "MinusChannels" : "Channels") +
                                  std::to_string(n < 0 ? -n : n);
                         });

}  // namespace
}  // namespace tandrel::testing

namespace tandrel::testing {
namespace {

// A message box runs a message loop of its own, and the plug-in's other
// windows stay usable meanwhile: what a window decides after its box must
// hold for the state as it is when the box is gone.
TEST_F(ConfTest, ARouteAddedWhileTheEmptyListMessageIsUpStaysAndMirrors) {
  OpenConfiguration();
  ASSERT_TRUE(test_support::ClickButton(PlusButton()));  // the editor is open beside the window
  boxes_.WhileNextBoxIsOpen([&] { AddRoute({5, 9, 50, 10}); });
  ASSERT_TRUE(test_support::ClickButton(ConfButton(L"OK")));  // empty list: the box is shown
  EXPECT_EQ((std::vector<std::wstring>{kNoRoutes}), TakeMessages());
  EXPECT_EQ((std::vector<std::wstring>{L"5 --> (Ch9 * 50%) + 10"}), ListLines());
  EXPECT_TRUE(IsWindowEnabled(Switch())) << "the list has a route once the box is gone";
  ASSERT_TRUE(test_support::SetChecked(Switch(), true));
  ASSERT_EQ(S_OK, host_.Report(5, 200));
  EXPECT_EQ(110, host_.ChannelValue(9)) << "the route in the list is in the table too";
}

TEST_F(ConfTest, ALineRemovedWhileTheEditorsRefusalsAreUpLeavesListAndTableAlike) {
  OpenConfiguration();
  AddRoute({1, 3});
  AddRoute({3, 4});
  AddRoute({7, 8});
  ASSERT_TRUE(TakeMessages().empty());
  // 3 is the first route's target and the second's source: two refusals.
  // While the first is up, the user removes the first line in the
  // configuration window.
  boxes_.WhileNextBoxIsOpen([&] {
    ASSERT_TRUE(test_support::SelectListLine(Liste(), 0));
    ASSERT_TRUE(test_support::ClickButton(MinusButton()));
  });
  FillEditor({6, 3});
  ClickEditorButton();
  EXPECT_EQ((std::vector<std::wstring>{kTaken, kRecursion}), TakeMessages());
  EXPECT_EQ((std::vector<std::wstring>{L"3 --> (Ch4 * 100%) + 0", L"7 --> (Ch8 * 100%) + 0"}),
            ListLines());
  ASSERT_TRUE(test_support::SetChecked(Switch(), true));
  ASSERT_EQ(S_OK, host_.Report(1, 21));
  EXPECT_EQ(0, host_.ChannelValue(3)) << "the removed route mirrors no more";
  ASSERT_EQ(S_OK, host_.Report(3, 23));
  ASSERT_EQ(S_OK, host_.Report(7, 27));
  EXPECT_EQ(23, host_.ChannelValue(4));
  EXPECT_EQ(27, host_.ChannelValue(8));
}

}  // namespace
}  // namespace tandrel::testing
