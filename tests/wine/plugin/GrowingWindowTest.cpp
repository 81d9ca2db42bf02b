// The configuration window grows and keeps its place, and the plug-in's
// windows open side by side: resized by the frame (SetWindowPos) and by
// maximising, the list takes the space and every other control keeps its
// distance to the edges layout::kConfigurationControls gives it, nothing
// overlaps, and the window never gets smaller than its layout; a long line's
// end shows once the list is wide enough; the size and position the user gave
// it come back after the plug-in is released and made again, on screen
// whatever was kept (off the screen, damaged, at another DPI), also at 120
// and 144 DPI; the tool window, the configuration window and the route
// editor open beside each other within the work area and each reopens where
// the user left it.
//
// The kept place is in HKCU\Software\tandrel, which every test here empties
// of it first and puts back after (UserValue).
#include <windows.h>
#include <gtest/gtest.h>
#include <objbase.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/standin/StandInHost.h"
#include "layout/Anchoring.h"
#include "layout/ConfigurationLayout.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/PluginWindows.h"
#include "tests/support/UserValue.h"
#include "tests/support/WindowTools.h"
#include "tests/wine/plugin/ConfFixture.h"
#include "tests/wine/plugin/TextMeasure.h"
#include "text/Texts.h"
#include "win32/WideText.h"
#include "windows/KeptPlace.h"
#include "windows/LanguageSetting.h"

namespace tandrel::testing {
namespace {

namespace windows = test_support::plugin_windows;
using layout::Box;
using layout::Extent;

constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
constexpr wchar_t kLogPixels[] = L"LogPixels";
constexpr const wchar_t* kKeptNames[] = {
    ui::kConfigurationLeftValue,   ui::kConfigurationTopValue, ui::kConfigurationWidthValue,
    ui::kConfigurationHeightValue, ui::kConfigurationDpiValue, ui::kConfigurationMaximizedValue};

// The kept place emptied for a test and put back after it.
class KeptValues {
 public:
  KeptValues() {
    for (const wchar_t* name : kKeptNames) {
      values_.push_back(std::make_unique<test_support::UserValue>(ui::kSettingsKey, name));
      values_.back()->Remove();
    }
  }
  // left, top, width, height, dpi, maximised, as the plug-in reads them.
  void Set(const std::array<DWORD, 6>& numbers) {
    for (size_t i = 0; i < numbers.size(); ++i) ASSERT_TRUE(values_[i]->SetNumber(numbers[i]));
  }

 private:
  std::vector<std::unique_ptr<test_support::UserValue>> values_;
};

std::optional<DWORD> ReadKept(const wchar_t* name) {
  DWORD value = 0;
  DWORD bytes = sizeof(value);
  if (RegGetValueW(HKEY_CURRENT_USER, ui::kSettingsKey, name, RRF_RT_REG_DWORD, nullptr, &value,
                   &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return value;
}

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi;
}

Box BoxOf(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

Box WindowBox(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return BoxOf(r);
}

Box ChildBox(HWND child, HWND parent) {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return BoxOf(r);
}

Extent ClientSize(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return {r.right, r.bottom};
}

Box WorkArea(HWND window) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
  return BoxOf(info.rcWork);
}

bool Overlap(const Box& a, const Box& b) {
  return a.left < b.Right() && b.left < a.Right() && a.top < b.Bottom() && b.top < a.Bottom();
}

bool Inside(const Box& box, const Box& area) {
  return box.left >= area.left && box.top >= area.top && box.Right() <= area.Right() &&
         box.Bottom() <= area.Bottom();
}

// The window's smallest size at this DPI: its layout's client area with the
// frame of its style.
Extent SmallestWindow(HWND window) {
  RECT frame{0, 0, Twips(layout::kConfigurationClientTwips.width),
             Twips(layout::kConfigurationClientTwips.height)};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
  return {frame.right - frame.left, frame.bottom - frame.top};
}

// Each control of the table, found as the child whose box holds the box the
// table gives it (text fitting only ever gives a control more room), with
// that box, at the window's smallest size.
struct Control {
  const layout::ControlLayout* row;
  HWND hwnd;
  Box box;
};

std::vector<Control> TableControls(HWND conf) {
  std::vector<Control> controls;
  for (const layout::ControlLayout& row : layout::kConfigurationControls) {
    const Box designed{Twips(row.twips.left), Twips(row.twips.top), Twips(row.twips.width),
                       Twips(row.twips.height)};
    Control found{&row, nullptr, {}};
    for (HWND c = GetWindow(conf, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      const Box box = ChildBox(c, conf);
      // Rounding of twips to pixels: a pixel either way.
      const Box loose{box.left - 1, box.top - 1, box.width + 2, box.height + 2};
      if (!Inside(designed, loose)) continue;
      if (!found.hwnd || box.width * box.height < found.box.width * found.box.height) {
        found.hwnd = c;
        found.box = box;
      }
    }
    controls.push_back(found);
  }
  return controls;
}

// Gives window a client area of size (the frame of its style around it).
void SetClientSize(HWND window, Extent size) {
  RECT frame{0, 0, size.width, size.height};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
  SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  test_support::PumpMessages(50);
}

// The controls after the window was resized: each where the table's edges
// take it from its place at the smallest size, the list taking all that the
// window grew by, and no two overlapping.
void ExpectControlsFollow(HWND conf, const std::vector<Control>& before, Extent smallest) {
  const Extent client = ClientSize(conf);
  EXPECT_GE(client.width, smallest.width) << "smaller than its layout";
  EXPECT_GE(client.height, smallest.height) << "smaller than its layout";
  std::vector<Box> now;
  for (const Control& control : before) {
    ASSERT_NE(nullptr, control.hwnd);
    now.push_back(ChildBox(control.hwnd, conf));
    SCOPED_TRACE(static_cast<int>(control.row->control));
    const Box expected = layout::Anchored(control.box, control.row->edges, smallest, client);
    EXPECT_EQ(expected, now.back());
    if (control.row->control == layout::ConfigurationControl::List) {
      EXPECT_EQ(control.box.width + client.width - smallest.width, now.back().width);
      EXPECT_EQ(control.box.height + client.height - smallest.height, now.back().height);
    }
    if (control.row->edges & layout::kRightEdge) {
      EXPECT_EQ(smallest.width - control.box.Right(), client.width - now.back().Right())
          << "its distance to the right edge";
    }
    if (control.row->edges & layout::kBottomEdge) {
      EXPECT_EQ(smallest.height - control.box.Bottom(), client.height - now.back().Bottom())
          << "its distance to the bottom edge";
    }
  }
  for (size_t i = 0; i < now.size(); ++i) {
    for (size_t j = i + 1; j < now.size(); ++j) {
      EXPECT_FALSE(Overlap(now[i], now[j])) << static_cast<int>(before[i].row->control) << " over "
                                            << static_cast<int>(before[j].row->control);
    }
  }
}

class GrowingTest : public ConfTest {
 protected:
  // The plug-in released and made again, as when the host is started anew.
  void MakePluginAgain() {
    host_.ReleasePlugin();
    ASSERT_EQ(S_OK, host_.LoadPlugin(kProgId));
    bool accepted = false;
    ASSERT_EQ(S_OK, host_.Init(&accepted));
    ASSERT_TRUE(accepted);
  }

  KeptValues kept_;
};

// --- Growing ---------------------------------------------------------------

struct ResizeCase {
  std::string name;
  int wider, taller;  // pixels beyond the smallest client area, or less
  bool maximise;
};

void PrintTo(const ResizeCase& c, std::ostream* os) { *os << c.name; }

class GrowingResizeTest : public GrowingTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(GrowingResizeTest, ListTakesTheSpaceAndTheOthersKeepTheirEdges) {
  const ResizeCase& c = GetParam();
  HWND conf = OpenConfiguration();
  ASSERT_NE(nullptr, conf);
  const auto style = static_cast<DWORD>(GetWindowLongW(conf, GWL_STYLE));
  EXPECT_TRUE(style & WS_THICKFRAME) << "no sizing frame";
  EXPECT_TRUE(style & WS_MAXIMIZEBOX) << "no maximise box";
  const Extent smallest = ClientSize(conf);
  ASSERT_EQ(Twips(layout::kConfigurationClientTwips.width), smallest.width);
  ASSERT_EQ(Twips(layout::kConfigurationClientTwips.height), smallest.height);
  const std::vector<Control> before = TableControls(conf);
  if (c.maximise) {
    ShowWindow(conf, SW_MAXIMIZE);
    test_support::PumpMessages(50);
    EXPECT_TRUE(IsZoomed(conf));
    EXPECT_GT(ClientSize(conf).width, smallest.width);
  } else {
    SetClientSize(conf, {smallest.width + c.wider, smallest.height + c.taller});
  }
  ExpectControlsFollow(conf, before, smallest);
  if (c.wider < 0 || c.taller < 0) {
    EXPECT_EQ(smallest, ClientSize(conf)) << "went below its layout";
  }

  // Back to the smallest size: every control where it was.
  if (c.maximise) ShowWindow(conf, SW_RESTORE);
  SetClientSize(conf, smallest);
  for (const Control& control : before) EXPECT_EQ(control.box, ChildBox(control.hwnd, conf));
}

INSTANTIATE_TEST_SUITE_P(Cases, GrowingResizeTest,
                         ::testing::Values(ResizeCase{"WiderAndTaller", 300, 200, false},
                                           ResizeCase{"WiderOnly", 450, 0, false},
                                           ResizeCase{"TallerOnly", 0, 350, false},
                                           ResizeCase{"SmallerThanItsLayout", -80, -60, false},
                                           ResizeCase{"Maximised", 0, 0, true}),
                         [](const auto& info) { return info.param.name; });

// A resize paints the whole window anew, its moved controls too: painting
// only what the resize uncovered left old pixels of the moved controls (the
// slider's labels cut and doubled, a stale strip over "Keep with project").
TEST_F(GrowingTest, AResizePaintsTheWholeWindowAndItsMovedControls) {
  HWND conf = OpenConfiguration();
  ASSERT_NE(nullptr, conf);
  const Extent smallest = ClientSize(conf);
  test_support::PumpMessages(50);  // everything painted
  HWND keep = ConfButton(text::TextId::KeepWithProjectBox);
  HWND test = ConfButton(text::TextId::TestBox);
  for (const Extent size : {Extent{smallest.width + 200, smallest.height + 120}, smallest}) {
    SCOPED_TRACE(size.width);
    RECT frame{0, 0, size.width, size.height};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(conf, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(conf, GWL_EXSTYLE)));
    SetWindowPos(conf, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Before any paint: what is due to be painted.
    for (HWND window : {conf, keep, test}) {
      RECT due{}, client{};
      GetUpdateRect(window, &due, FALSE);
      GetClientRect(window, &client);
      EXPECT_TRUE(EqualRect(&due, &client))
          << test_support::WindowText(window) << ": " << due.left << "," << due.top << " "
          << due.right << "x" << due.bottom << " of " << client.right << "x" << client.bottom;
    }
    test_support::PumpMessages(50);
  }
}

TEST_F(GrowingTest, SmallestTrackingSizeIsTheLayout) {
  HWND conf = OpenConfiguration();
  MINMAXINFO info{};
  SendMessageW(conf, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  const Extent smallest = SmallestWindow(conf);
  EXPECT_EQ(smallest.width, info.ptMinTrackSize.x);
  EXPECT_EQ(smallest.height, info.ptMinTrackSize.y);
}

TEST_F(GrowingTest, LongLineEndShowsOnceTheListIsWideEnough) {
  HWND conf = OpenConfiguration();
  RouteInput route{7, 8, 200, -128, true};
  route.low = L"12";
  route.high = L"240";
  route.curve = L"square";
  route.name = L"Front wash stage left dimmer 12";
  AddRoute(route);
  ASSERT_EQ(1u, ListLines().size()) << ::testing::PrintToString(TakeMessages());
  const std::wstring line = ListLines().front();
  ASSERT_NE(std::wstring::npos, line.find(route.name)) << "the line ends with the route's name";
  HWND list = Liste();
  const int widest = WidestLine(list);
  ASSERT_GT(widest, ClientSize(list).width) << "the line should be wider than the list at first";
  // Read to its end, sideways, as at the window's smallest size.
  SendMessageW(list, WM_HSCROLL, MAKEWPARAM(SB_RIGHT, 0), 0);
  test_support::PumpMessages(20);
  ASSERT_GT(GetScrollPos(list, SB_HORZ), 0) << "scrolled sideways to the line's end";

  const Extent smallest = ClientSize(conf);
  SetClientSize(conf, {smallest.width + widest - ClientSize(list).width + 40, smallest.height});
  EXPECT_GE(ClientSize(list).width, widest) << "the whole line fits the grown list";
  EXPECT_GE(HorizontalExtent(list), widest);
  EXPECT_EQ(0, GetScrollPos(list, SB_HORZ)) << "scrolled past the line's start";
  ExpectListExtentFollowsWidestLine();
}

// --- The kept place ----------------------------------------------------------

TEST_F(GrowingTest, SizeAndPlaceComeBackAfterThePluginIsMadeAgain) {
  HWND conf = OpenConfiguration();
  const Box work = WorkArea(conf);
  const Extent smallest = SmallestWindow(conf);
  const Box moved{work.left + 60, work.top + 40, smallest.width + 150, smallest.height + 90};
  MoveWindow(conf, moved.left, moved.top, moved.width, moved.height, TRUE);
  test_support::PumpMessages(20);
  ASSERT_EQ(moved, WindowBox(conf));
  // The end of a move by the frame writes it; so does hiding the window.
  SendMessageW(conf, WM_EXITSIZEMOVE, 0, 0);
  EXPECT_EQ(static_cast<DWORD>(moved.width), ReadKept(ui::kConfigurationWidthValue));
  ASSERT_TRUE(test_support::ClickButton(ConfButton(text::TextId::OkButton)));  // hides it
  EXPECT_FALSE(IsWindowVisible(conf));
  EXPECT_EQ(static_cast<DWORD>(moved.left), ReadKept(ui::kConfigurationLeftValue));
  EXPECT_EQ(static_cast<DWORD>(moved.top), ReadKept(ui::kConfigurationTopValue));
  EXPECT_EQ(static_cast<DWORD>(moved.width), ReadKept(ui::kConfigurationWidthValue));
  EXPECT_EQ(static_cast<DWORD>(moved.height), ReadKept(ui::kConfigurationHeightValue));
  EXPECT_EQ(static_cast<DWORD>(ScreenDpi()), ReadKept(ui::kConfigurationDpiValue));
  EXPECT_EQ(0u, ReadKept(ui::kConfigurationMaximizedValue));

  MakePluginAgain();
  conf = OpenConfiguration();
  ASSERT_NE(nullptr, conf);
  EXPECT_EQ(moved, WindowBox(conf));
  EXPECT_FALSE(IsZoomed(conf));

  // Maximised, and the plug-in let go of while the window is shown.
  ShowWindow(conf, SW_MAXIMIZE);
  test_support::PumpMessages(20);
  MakePluginAgain();
  EXPECT_EQ(1u, ReadKept(ui::kConfigurationMaximizedValue));
  conf = OpenConfiguration();
  ASSERT_NE(nullptr, conf);
  EXPECT_TRUE(IsZoomed(conf)) << "reopens maximised";
  ShowWindow(conf, SW_RESTORE);
  test_support::PumpMessages(20);
  EXPECT_EQ(moved, WindowBox(conf)) << "restores to the size it had before it was maximised";
}

TEST_F(GrowingTest, NothingIsWrittenUntilTheUserMovesIt) {
  ASSERT_NE(nullptr, OpenConfiguration());
  ASSERT_TRUE(test_support::ClickButton(ConfButton(text::TextId::OkButton)));
  MakePluginAgain();
  EXPECT_FALSE(ReadKept(ui::kConfigurationLeftValue).has_value());
  EXPECT_FALSE(ReadKept(ui::kConfigurationMaximizedValue).has_value());
}

TEST_F(GrowingTest, KeptValueThatIsNoNumberOpensAtTheDefaultPlace) {
  HWND conf = OpenConfiguration();
  const Box defaultBox = WindowBox(conf);
  MakePluginAgain();
  kept_.Set({40, 40, 500, 500, static_cast<DWORD>(ScreenDpi()), 0});
  test_support::UserValue left(ui::kSettingsKey, ui::kConfigurationLeftValue);
  ASSERT_TRUE(left.SetString(L"40"));
  conf = OpenConfiguration();
  ASSERT_NE(nullptr, conf);
  EXPECT_EQ(defaultBox, WindowBox(conf));
  EXPECT_TRUE(IsWindowVisible(conf));
}

// A kept place the screen cannot hold as it was.
struct KeptCase {
  std::string name;
  // From the work area's top left, and the smallest window's size.
  int left, top, extraWidth, extraHeight, dpiPercent;
  bool valid;  // damaged values give the default place and size
};

void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class KeptOnScreenTest : public GrowingTest, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(KeptOnScreenTest, ComesBackOnScreen) {
  const KeptCase& c = GetParam();
  // The work area and smallest size, from a first look at the window.
  HWND conf = OpenConfiguration();
  const Box work = WorkArea(conf);
  const Extent smallest = SmallestWindow(conf);
  const Box defaultBox = WindowBox(conf);
  MakePluginAgain();

  const int keptDpi = ScreenDpi() * c.dpiPercent / 100;
  const Box kept{work.left + c.left, work.top + c.top,
                 (smallest.width + c.extraWidth) * c.dpiPercent / 100,
                 (smallest.height + c.extraHeight) * c.dpiPercent / 100};
  kept_.Set({static_cast<DWORD>(kept.left), static_cast<DWORD>(kept.top),
             static_cast<DWORD>(c.valid ? kept.width : 0), static_cast<DWORD>(kept.height),
             static_cast<DWORD>(keptDpi), 0});
  conf = OpenConfiguration();
  ASSERT_NE(nullptr, conf);
  const Box box = WindowBox(conf);
  EXPECT_TRUE(Inside(box, work)) << ::testing::PrintToString(box) << " in "
                                 << ::testing::PrintToString(work);
  EXPECT_GE(box.width, smallest.width);
  EXPECT_GE(box.height, smallest.height);
  if (!c.valid) {
    EXPECT_EQ(defaultBox, box) << "damaged values: the default place";
  } else if (c.extraWidth >= 0 && c.extraHeight >= 0) {
    // Its size, at most the work area's, with at most a pixel of rounding
    // from scaling back to this DPI.
    EXPECT_NEAR(std::min(smallest.width + c.extraWidth, work.width), box.width, 1);
    EXPECT_NEAR(std::min(smallest.height + c.extraHeight, work.height), box.height, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptOnScreenTest,
    ::testing::Values(KeptCase{"AsKept", 50, 30, 100, 60, 100, true},
                      KeptCase{"RightOfTheScreen", 30000, 20, 100, 60, 100, true},
                      KeptCase{"AboveAndLeftOfTheScreen", -6000, -4000, 0, 0, 100, true},
                      KeptCase{"SmallerThanItsLayout", 10, 10, -100, -80, 100, true},
                      KeptCase{"LargerThanTheScreen", 0, 0, 20000, 20000, 100, true},
                      KeptCase{"KeptAtTwiceTheDpi", 40, 40, 80, 40, 200, true},
                      KeptCase{"KeptAtHalfTheDpi", 40, 40, 80, 40, 50, true},
                      KeptCase{"DamagedWidth", 40, 40, 80, 40, 100, false}),
    [](const auto& info) { return info.param.name; });

// --- Side by side -------------------------------------------------------------

TEST_F(GrowingTest, ToolConfigurationAndEditorOpenSideBySide) {
  ASSERT_EQ(S_OK, host_.ShowTool());
  HWND tool = ToolWindow();
  ASSERT_TRUE(IsWindowVisible(tool));
  HWND conf = OpenConfiguration();
  ASSERT_TRUE(test_support::ClickButton(PlusButton()));
  HWND editor = Editor();
  ASSERT_NE(nullptr, editor);
  ASSERT_TRUE(IsWindowVisible(editor));
  const Box work = WorkArea(tool);
  const Box boxes[] = {WindowBox(tool), WindowBox(conf), WindowBox(editor)};
  for (size_t i = 0; i < std::size(boxes); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Inside(boxes[i], work)) << ::testing::PrintToString(boxes[i]);
    for (size_t j = i + 1; j < std::size(boxes); ++j) EXPECT_FALSE(Overlap(boxes[i], boxes[j]));
  }
  // Beside the one it was opened from: the configuration window level with
  // the tool window, the editor level with the configuration window.
  EXPECT_TRUE(boxes[1].left >= boxes[0].Right() || boxes[1].Right() <= boxes[0].left ||
              boxes[1].top >= boxes[0].Bottom() || boxes[1].Bottom() <= boxes[0].top);

  // Closed and opened again: where they were; moved by the user and closed:
  // where the user left them.
  SendMessageW(editor, WM_CLOSE, 0, 0);
  SendMessageW(conf, WM_CLOSE, 0, 0);
  OpenConfiguration();
  EXPECT_EQ(boxes[1], WindowBox(conf));
  ASSERT_TRUE(test_support::ClickButton(PlusButton()));
  EXPECT_EQ(boxes[2], WindowBox(editor));
  const Box movedEditor{work.left + 5, work.Bottom() - boxes[2].height - 5, boxes[2].width,
                        boxes[2].height};
  MoveWindow(editor, movedEditor.left, movedEditor.top, movedEditor.width, movedEditor.height,
             TRUE);
  SendMessageW(editor, WM_CLOSE, 0, 0);
  ASSERT_TRUE(test_support::ClickButton(PlusButton()));
  EXPECT_EQ(movedEditor, WindowBox(editor));
}

// The configuration window at a kept place with the tool window shown: there
// where that covers nothing, else beside the tool window at the kept size.
class KeptBesideToolTest : public GrowingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KeptBesideToolTest, KeptPlaceGivesWayOnlyWhereItCoversTheToolWindow) {
  const bool overTool = GetParam();
  ASSERT_EQ(S_OK, host_.ShowTool());
  const Box toolBox = WindowBox(ToolWindow());
  HWND conf = OpenConfiguration();
  const Extent smallest = SmallestWindow(conf);
  const Box work = WorkArea(conf);
  MakePluginAgain();
  const Extent keptSize{smallest.width + 40, smallest.height + 30};
  // Over the tool window, or in the work area's bottom right corner, away
  // from it (the tool window opens at the top left).
  const Box kept = overTool ? Box{toolBox.left, toolBox.top, keptSize.width, keptSize.height}
                            : Box{work.Right() - keptSize.width, work.Bottom() - keptSize.height,
                                  keptSize.width, keptSize.height};
  ASSERT_EQ(overTool, Overlap(kept, toolBox));
  kept_.Set({static_cast<DWORD>(kept.left), static_cast<DWORD>(kept.top),
             static_cast<DWORD>(kept.width), static_cast<DWORD>(kept.height),
             static_cast<DWORD>(ScreenDpi()), 0});
  ASSERT_EQ(S_OK, host_.ShowTool());
  HWND tool = ToolWindow();
  conf = OpenConfiguration();
  const Box box = WindowBox(conf);
  EXPECT_FALSE(Overlap(box, WindowBox(tool))) << "covers the tool window";
  EXPECT_EQ(keptSize, (Extent{box.width, box.height})) << "the kept size goes with it";
  EXPECT_TRUE(Inside(box, work));
  if (!overTool) {
    EXPECT_EQ(kept, box) << "the kept place covers nothing: it stays";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, KeptBesideToolTest, ::testing::Bool(), [](const auto& info) {
  return info.param ? "OverTheToolWindow" : "AwayFromTheToolWindow";
});

TEST_F(GrowingTest, ToolWindowShownLaterOpensBesideTheConfiguration) {
  HWND conf = OpenConfiguration();
  ASSERT_TRUE(IsWindowVisible(conf));
  ASSERT_EQ(S_OK, host_.ShowTool());
  HWND tool = ToolWindow();
  ASSERT_TRUE(IsWindowVisible(tool));
  EXPECT_FALSE(Overlap(WindowBox(tool), WindowBox(conf)));
  EXPECT_TRUE(Inside(WindowBox(tool), WorkArea(tool)));
}

// --- Other DPIs ----------------------------------------------------------------

// What the child found at its DPI (see RunGrowingChild).
struct ChildFindings {
  int dpi = 0;
  Box box, work;
  Extent smallestClient, shrunkClient;
  int listGrowth = 0, grownBy = 0;
  int textsCut = 0;    // texts that do not fit their control once grown
  int notBack = 0;     // controls not where they were, back at the smallest size
  int fittedRoom = 0;  // controls that text fitting gave more room than the table
};

struct DpiGrowCase {
  DWORD dpi;
  text::Language language;
};

void PrintTo(const DpiGrowCase& c, std::ostream* os) {
  *os << c.dpi << (c.language == text::Language::German ? " German" : "");
}

class GrowingAtDpiTest : public ::testing::TestWithParam<DpiGrowCase> {};

TEST_P(GrowingAtDpiTest, KeptAt96ComesBackScaledOnScreenAndTextsStayFitted) {
  const DWORD dpi = GetParam().dpi;
  wchar_t temp[MAX_PATH];
  ASSERT_NE(0u, GetTempPathW(MAX_PATH, temp));
  const std::wstring out =
      std::wstring(temp) + L"tandrel-grow-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
  DeleteFileW(out.c_str());
  // Kept at 96 DPI on the main monitor, and off its right edge.
  constexpr int kKeptWidth = 400, kKeptHeight = 460;
  {
    KeptValues kept;
    kept.Set({30000, 50, kKeptWidth, kKeptHeight, 96, 0});
    test_support::UserValue screenDpi(kDesktopKey, kLogPixels);
    ASSERT_TRUE(screenDpi.SetNumber(dpi));
    test_support::UserValue language(ui::kSettingsKey, ui::kLanguageValue);
    ASSERT_TRUE(language.SetString(std::wstring(
        win32::Wide(GetParam().language == text::Language::German ? text::kGermanSetting
                                                                  : text::kEnglishSetting))));
    const ChildRun child = RunThisProgram(L"--growing-child \"" + out + L"\"");
    ASSERT_TRUE(child.started);
    ASSERT_TRUE(child.finished) << "the child hung";
    ASSERT_EQ(0u, child.exitCode) << "the child did not open the window";
  }
  ChildFindings f;
  {
    std::ifstream in{std::filesystem::path(out)};
    in >> f.dpi >> f.box.left >> f.box.top >> f.box.width >> f.box.height >> f.work.left >>
        f.work.top >> f.work.width >> f.work.height >> f.smallestClient.width >>
        f.smallestClient.height >> f.shrunkClient.width >> f.shrunkClient.height >> f.grownBy >>
        f.listGrowth >> f.textsCut >> f.notBack >> f.fittedRoom;
    ASSERT_TRUE(in) << "the child wrote no findings";
  }
  DeleteFileW(out.c_str());
  ASSERT_EQ(static_cast<int>(dpi), f.dpi);
  EXPECT_NEAR(MulDiv(kKeptWidth, dpi, 96), f.box.width, 1) << "the kept size scaled to the DPI";
  EXPECT_NEAR(MulDiv(kKeptHeight, dpi, 96), f.box.height, 1);
  EXPECT_TRUE(Inside(f.box, f.work)) << ::testing::PrintToString(f.box);
  EXPECT_EQ(MulDiv(layout::kConfigurationClientTwips.width, dpi, 1440), f.smallestClient.width);
  EXPECT_EQ(f.smallestClient, f.shrunkClient) << "went below its layout";
  EXPECT_EQ(f.grownBy, f.listGrowth) << "the list takes what the window grew by";
  EXPECT_EQ(0, f.textsCut) << "a text no longer fits once the window grew";
  EXPECT_EQ(0, f.notBack) << "the room text fitting gave is lost after a resize";
  std::cout << "controls given more room than the table by text fitting: " << f.fittedRoom << "\n";
}

INSTANTIATE_TEST_SUITE_P(Dpis, GrowingAtDpiTest,
                         ::testing::Values(DpiGrowCase{96, text::Language::English},
                                           DpiGrowCase{120, text::Language::English},
                                           DpiGrowCase{144, text::Language::English},
                                           DpiGrowCase{96, text::Language::German},
                                           DpiGrowCase{144, text::Language::German}),
                         [](const auto& info) {
                           return "At" + std::to_string(info.param.dpi) +
                                  (info.param.language == text::Language::German ? "German" : "");
                         });

// Texts of window's children that need more than their control's client
// area in the control's font (a check box's box added).
int TextsCut(HWND window) {
  int cut = 0;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const std::wstring className = test_support::WindowClass(child);
    const auto style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
    const bool isButton = _wcsicmp(className.c_str(), L"Button") == 0;
    if (!isButton && _wcsicmp(className.c_str(), L"Static") != 0) continue;
    if (isButton && (style & (BS_ICON | BS_BITMAP))) continue;
    const std::wstring text = test_support::WindowText(child);
    if (text.empty()) continue;
    SIZE needed = TextExtent(child, text);
    const DWORD type = style & BS_TYPEMASK;
    if (isButton && (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX)) {
      needed.cx += GetSystemMetrics(SM_CXMENUCHECK);
    }
    RECT client{};
    GetClientRect(child, &client);
    if (needed.cx > client.right || needed.cy > client.bottom) ++cut;
  }
  return cut;
}

}  // namespace

// The child of GrowingAtDpiTest: opens the configuration window at the DPI
// and in the language it started with and writes, on one line: the DPI, the
// window's box, its monitor's work area, the smallest client area the layout
// gives at this DPI, the client area after being made far smaller, how much
// wider it was then made and how much wider the list got, the texts cut once
// grown, the controls not where they were once back at the smallest size,
// and the controls text fitting gave more room than the table.
int RunGrowingChild(const wchar_t* outPath) {
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  int exitCode = 1;
  {
    host::StandInHost host;
    test_support::MessageBoxWatcher boxes;
    if (SUCCEEDED(host.LoadPlugin(kProgId)) && SUCCEEDED(host.Init()) &&
        SUCCEEDED(host.Configure())) {
      if (HWND conf = windows::Configuration()) {
        const Box box = WindowBox(conf);
        const Box work = WorkArea(conf);
        const Extent smallest{Twips(layout::kConfigurationClientTwips.width),
                              Twips(layout::kConfigurationClientTwips.height)};
        SetClientSize(conf, {smallest.width / 2, smallest.height / 2});
        const Extent shrunk = ClientSize(conf);
        const std::vector<Control> atSmallest = TableControls(conf);
        int fittedRoom = 0;
        for (const Control& control : atSmallest) {
          const Box designed{Twips(control.row->twips.left), Twips(control.row->twips.top),
                             Twips(control.row->twips.width), Twips(control.row->twips.height)};
          fittedRoom += control.hwnd && (control.box.width > designed.width + 1 ||
                                         control.box.height > designed.height + 1);
        }
        const int listBefore = ClientSize(windows::Liste()).width;
        constexpr int kGrownBy = 120;
        SetClientSize(conf, {shrunk.width + kGrownBy, shrunk.height + kGrownBy});
        const int listGrowth = ClientSize(windows::Liste()).width - listBefore;
        const int textsCut = TextsCut(conf);
        SetClientSize(conf, smallest);
        int notBack = 0;
        for (const Control& control : atSmallest) {
          notBack += !control.hwnd || ChildBox(control.hwnd, conf) != control.box;
        }
        std::ofstream out{std::filesystem::path(outPath)};
        out << ScreenDpi() << " " << box.left << " " << box.top << " " << box.width << " "
            << box.height << " " << work.left << " " << work.top << " " << work.width << " "
            << work.height << " " << smallest.width << " " << smallest.height << " " << shrunk.width
            << " " << shrunk.height << " " << kGrownBy << " " << listGrowth << " " << textsCut
            << " " << notBack << " " << fittedRoom << "\n";
        exitCode = out ? 0 : 1;
      }
    }
    host.ReleasePlugin();
  }
  CoUninitialize();
  return exitCode;
}

}  // namespace tandrel::testing
