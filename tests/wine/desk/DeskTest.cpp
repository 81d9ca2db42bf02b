// The stand-in host's desk with tandrel.dll loaded and the example route
// file (5 -> 9, 5 -> 12 inverted, 9 -> 20, 7 -> 8, 1 -> 2, 1 -> 3) loaded
// through the configuration window and mirroring switched on, driven by
// messages to its controls as a user drives it.
#include <windows.h>
#include <gtest/gtest.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string>

#include "host/desk/DeskWindow.h"
#include "host/standin/StandInHost.h"
#include "host/standin/Text.h"
#include "tests/support/FileDialogWatcher.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/PluginWindows.h"
#include "tests/support/WindowCapture.h"
#include "tests/support/WindowTools.h"
#include "win32/UniqueHandle.h"

namespace tandrel::testing {
namespace {

using desk::DeskWindow;

constexpr wchar_t kProgId[] = L"tandrel.clsDMXCPlugIn";
constexpr DWORD kSettle = 100;  // ms for the plug-in's windows to settle
constexpr size_t kCellCharacters = 32;
constexpr size_t kLineCharacters = 256;

class DeskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(boxes_.Watching());
    ASSERT_EQ(S_OK, host_.LoadPlugin(kProgId));
    bool accepted = false;
    ASSERT_EQ(S_OK, host_.Init(&accepted));
    ASSERT_TRUE(accepted);
    ASSERT_EQ(S_OK, host_.Enable());
    ASSERT_EQ(S_OK, host_.ShowTool());
    LoadExampleRoutes();
    desk_ = std::make_unique<DeskWindow>(host_);
    ASSERT_EQ(S_OK, desk_->Create());
    test_support::PumpMessages(kSettle);
    desk_->Refresh();
  }

  void TearDown() override {
    desk_.reset();
    host_.Term();
    host_.ReleasePlugin();
  }

  // "Configure", "Load" answered with the example file, "OK", the switch on.
  void LoadExampleRoutes() {
    ASSERT_EQ(S_OK, host_.Configure());
    test_support::PumpMessages(kSettle);
    {
      test_support::FileDialogWatcher dialogs;
      dialogs.Answer(TANDREL_EXAMPLE);
      ASSERT_TRUE(test_support::ClickButton(test_support::plugin_windows::ConfButton(L"Load")));
    }
    ASSERT_EQ(6u, test_support::plugin_windows::ListLines().size());
    ASSERT_TRUE(test_support::ClickButton(test_support::plugin_windows::ConfButton(L"OK")));
    HWND tool = nullptr;
    ASSERT_EQ(S_OK, host_.ToolWindow(tool));
    ASSERT_TRUE(test_support::SetChecked(test_support::plugin_windows::ToolSwitch(tool), true));
    boxes_.Clear();
  }

  HWND Control(DeskWindow::ControlId id) const { return desk_->Control(id); }
  void Click(DeskWindow::ControlId id) { ASSERT_TRUE(test_support::ClickButton(Control(id))); }

  // What the list shows for channel: its number (column 0) or value (1).
  std::wstring ListText(long channel, int column) const {
    wchar_t text[kCellCharacters] = {};
    ListView_GetItemText(Control(DeskWindow::kChannelList), static_cast<int>(channel - 1), column,
                         text, static_cast<int>(kCellCharacters));
    return text;
  }
  // The log pane's lines as its list shows them, joined by CR LF.
  std::wstring LogPane() const {
    HWND pane = Control(DeskWindow::kLogPane);
    std::wstring text;
    for (int i = 0; i < ListView_GetItemCount(pane); ++i) {
      wchar_t line[kLineCharacters] = {};
      ListView_GetItemText(pane, i, 0, line, static_cast<int>(kLineCharacters));
      text += (i ? L"\r\n" : L"") + std::wstring(line);
    }
    return text;
  }
  bool LogPaneHas(const std::wstring& text) const {
    return LogPane().find(text) != std::wstring::npos;
  }

  // Types text into the value box and presses "Set".
  void TypeAndSet(const std::wstring& text) {
    SetWindowTextW(Control(DeskWindow::kValueEdit), text.c_str());
    Click(DeskWindow::kSetButton);
  }
  void MoveSlider(int position, int code) {
    HWND slider = Control(DeskWindow::kSlider);
    SendMessageW(slider, TBM_SETPOS, TRUE, position);
    SendMessageW(desk_->Window(), WM_HSCROLL, MAKEWPARAM(code, position),
                 reinterpret_cast<LPARAM>(slider));
  }
  // A key as the desk's loop gets it, for the control with the focus.
  bool PressKey(WPARAM key) {
    MSG message{GetFocus(), WM_KEYDOWN, key, 1, 0, {}};
    const bool handled = desk_->TranslateDeskKey(message);
    test_support::PumpMessages(0);
    return handled;
  }
  HWND Tool() {
    HWND tool = nullptr;
    EXPECT_EQ(S_OK, host_.ToolWindow(tool));
    return tool;
  }

  test_support::MessageBoxWatcher boxes_;
  host::StandInHost host_;
  std::unique_ptr<DeskWindow> desk_;
};

TEST_F(DeskTest, ATypedValueIsReportedAndTheListAndLogShowItsMirrors) {
  desk_->SelectChannel(5);
  EXPECT_EQ(5, desk_->SelectedChannel());
  TypeAndSet(L"200");
  EXPECT_TRUE(boxes_.Boxes().empty());
  EXPECT_EQ(200, host_.ChannelValue(5));
  desk_->Refresh();
  // 5 -> 9 at 50 % + 10, 9 -> 20, 5 -> 12 inverted.
  const std::pair<long, const wchar_t*> shown[] = {
      {5, L"200"}, {9, L"110"}, {20, L"110"}, {12, L"55"}, {8, L"0"}};
  for (const auto& [channel, value] : shown) {
    SCOPED_TRACE(channel);
    EXPECT_EQ(std::to_wstring(channel), ListText(channel, 0));
    EXPECT_EQ(value, ListText(channel, 1));
  }
  // What the plug-in changed stands out; the desk's own change does not.
  EXPECT_TRUE(desk_->IsHighlighted(9));
  EXPECT_TRUE(desk_->IsHighlighted(12));
  EXPECT_TRUE(desk_->IsHighlighted(20));
  EXPECT_FALSE(desk_->IsHighlighted(5));
  EXPECT_FALSE(desk_->IsHighlighted(8));
  // The log pane: the report, the plug-in's calls nested under it.
  EXPECT_TRUE(LogPaneHas(L"report 5 = 200\r\n")) << host::Utf8(LogPane());
  EXPECT_TRUE(LogPaneHas(L"  MyStream.SetChannel(9, 110, True)\r\n"));
  EXPECT_TRUE(LogPaneHas(L"    MyStream.SetChannel(20, 110, True)\r\n"));
  EXPECT_TRUE(LogPaneHas(L"  MessageHandle(15, 5, 200) = 0"));
  EXPECT_NE(std::wstring::npos, test_support::WindowText(Control(DeskWindow::kStatus))
                                    .find(L"Report 5 = 200: MessageHandle"));
  EXPECT_EQ(L"Channel 5 of 512: 200", test_support::WindowText(Control(DeskWindow::kChannelLabel)));
}

// Whether the channel list draws channel's line with the highlight colour.
bool DrawnHighlighted(HWND list, long channel) {
  test_support::WindowCapture capture;
  if (FAILED(capture.Take(list))) return false;
  RECT line{};
  ListView_GetItemRect(list, static_cast<int>(channel - 1), &line, LVIR_BOUNDS);
  const int y = (line.top + line.bottom) / 2;
  for (int x = std::max<int>(line.left, 0); x < line.right; ++x) {
    POINT point{x, y};
    if (capture.ClientPixel(list, point) == DeskWindow::kHighlight) return true;
  }
  return false;
}

TEST_F(DeskTest, TheLinesThePlugInChangedAreDrawnHighlightedForAMoment) {
  HWND list = Control(DeskWindow::kChannelList);
  ASSERT_EQ(S_OK, desk_->SetChannel(5, 200));
  desk_->Refresh();
  EXPECT_TRUE(DrawnHighlighted(list, 9));
  EXPECT_TRUE(DrawnHighlighted(list, 12));
  EXPECT_FALSE(DrawnHighlighted(list, 5));
  EXPECT_FALSE(DrawnHighlighted(list, 10));
  // A second later the highlight is gone.
  ASSERT_TRUE(test_support::PumpUntil([&] { return !desk_->IsHighlighted(9); },
                                      2 * desk::ChangeHighlights::kDefaultHold));
  desk_->Refresh();
  EXPECT_FALSE(DrawnHighlighted(list, 9));
}

TEST_F(DeskTest, TheSliderReportsEachNewValueOnce) {
  desk_->SelectChannel(7);
  MoveSlider(100, TB_THUMBTRACK);
  MoveSlider(100, TB_THUMBPOSITION);  // released where it was dragged to
  MoveSlider(100, TB_ENDTRACK);
  EXPECT_EQ(100, host_.ChannelValue(7));
  EXPECT_EQ(72, host_.ChannelValue(8));  // 7 -> 8 at 200 % - 128
  EXPECT_EQ(L"100", test_support::WindowText(Control(DeskWindow::kValueEdit)));
  desk_->Refresh();
  const std::wstring log = LogPane();
  EXPECT_NE(std::wstring::npos, log.find(L"report 7 = 100"));
  EXPECT_EQ(log.find(L"report 7 = 100"), log.rfind(L"report 7 = 100")) << "reported twice";
  EXPECT_EQ(L"72", ListText(8, 1));
}

TEST_F(DeskTest, SelectingAChannelShowsItsValueOnTheSliderAndInTheBox) {
  ASSERT_EQ(S_OK, desk_->SetChannel(5, 200));
  desk_->SelectChannel(9);
  EXPECT_EQ(110, SendMessageW(Control(DeskWindow::kSlider), TBM_GETPOS, 0, 0));
  EXPECT_EQ(L"110", test_support::WindowText(Control(DeskWindow::kValueEdit)));
  EXPECT_EQ(L"Channel 9 of 512: 110", test_support::WindowText(Control(DeskWindow::kChannelLabel)));
}

TEST_F(DeskTest, ConfigureOpensTheConfigurationWindow) {
  ASSERT_FALSE(IsWindowVisible(test_support::plugin_windows::Configuration()));
  Click(DeskWindow::kConfigureButton);
  test_support::PumpMessages(kSettle);
  EXPECT_TRUE(IsWindowVisible(test_support::plugin_windows::Configuration()));
  EXPECT_TRUE(LogPaneHas(L"host: Configure() = True"));
}

TEST_F(DeskTest, TheToolButtonHidesAndShowsTheToolWindow) {
  HWND button = Control(DeskWindow::kToolButton);
  ASSERT_TRUE(IsWindowVisible(Tool()));
  EXPECT_EQ(DeskWindow::kHideToolText, test_support::WindowText(button));
  Click(DeskWindow::kToolButton);
  EXPECT_FALSE(IsWindowVisible(Tool()));
  EXPECT_EQ(DeskWindow::kShowToolText, test_support::WindowText(button));
  Click(DeskWindow::kToolButton);
  EXPECT_TRUE(IsWindowVisible(Tool()));
  EXPECT_EQ(DeskWindow::kHideToolText, test_support::WindowText(button));
  // Hidden by the plug-in's own means, the button follows on the next tick.
  ShowWindow(Tool(), SW_HIDE);
  desk_->Refresh();
  EXPECT_EQ(DeskWindow::kShowToolText, test_support::WindowText(button));
  EXPECT_TRUE(LogPaneHas(L"host: Tool.Hide()"));
  EXPECT_TRUE(LogPaneHas(L"host: Tool.Show()"));
}

TEST_F(DeskTest, DisableAndEnableGoToThePlugin) {
  Click(DeskWindow::kDisableButton);
  EXPECT_TRUE(LogPaneHas(L"host: Disable() = "));
  EXPECT_NE(std::wstring::npos,
            test_support::WindowText(Control(DeskWindow::kStatus)).find(L"Disable = "));
  Click(DeskWindow::kEnableButton);
  EXPECT_TRUE(LogPaneHas(L"host: Enable() = "));
}

struct BadValue {
  const char* name;
  const wchar_t* typed;
  const wchar_t* inMessage;
};

void PrintTo(const BadValue& value, std::ostream* out) { *out << value.name; }

class DeskBadValueTest : public DeskTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(DeskBadValueTest, IsRefusedWithAMessageAndReportsNothing) {
  desk_->SelectChannel(5);
  ASSERT_EQ(S_OK, desk_->SetChannel(5, 17));
  desk_->Refresh();  // the log pane takes the log so far
  ASSERT_TRUE(host_.Log().Entries().empty());
  TypeAndSet(GetParam().typed);
  ASSERT_EQ(1u, boxes_.Boxes().size());
  const test_support::MessageBoxWatcher::Box& box = boxes_.Boxes()[0];
  EXPECT_EQ(DeskWindow::kCaption, box.caption);
  EXPECT_NE(std::wstring::npos, box.text.find(GetParam().inMessage)) << host::Utf8(box.text);
  EXPECT_NE(std::wstring::npos, box.text.find(L"a whole number from 0 to 255"));
  EXPECT_TRUE(host_.Log().Entries().empty()) << host_.Log().Entries()[0].text;
  EXPECT_EQ(17, host_.ChannelValue(5));
  // What was typed stays for correcting.
  EXPECT_EQ(GetParam().typed, test_support::WindowText(Control(DeskWindow::kValueEdit)));
}

INSTANTIATE_TEST_SUITE_P(Cases, DeskBadValueTest,
                         ::testing::Values(BadValue{"TooHigh", L"300", L"\"300\""},
                                           BadValue{"Letters", L"abc", L"\"abc\""},
                                           BadValue{"Empty", L"", L"Type a channel value"},
                                           BadValue{"Negative", L"-1", L"\"-1\""},
                                           BadValue{"Fraction", L"2.5", L"\"2.5\""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeskTest, EnterSetsTheTypedValueEscPutsTheChannelsBackAndTabMovesOn) {
  desk_->SelectChannel(1);
  HWND edit = Control(DeskWindow::kValueEdit);
  SetFocus(edit);
  ASSERT_EQ(edit, GetFocus());
  SetWindowTextW(edit, L"42");
  EXPECT_TRUE(PressKey(VK_RETURN));
  EXPECT_EQ(42, host_.ChannelValue(1));
  EXPECT_EQ(42, host_.ChannelValue(2));  // 1 -> 2
  SetWindowTextW(edit, L"99");
  EXPECT_TRUE(PressKey(VK_ESCAPE));
  EXPECT_EQ(L"42", test_support::WindowText(edit));
  EXPECT_EQ(42, host_.ChannelValue(1));
  EXPECT_TRUE(PressKey(VK_TAB));
  EXPECT_EQ(Control(DeskWindow::kSetButton), GetFocus());
}

// Whether channel's line in the list waits to be painted again.
bool LineAwaitsPainting(HWND list, long channel) {
  RECT line{};
  if (!ListView_GetItemRect(list, static_cast<int>(channel - 1), &line, LVIR_BOUNDS)) return false;
  HRGN update = CreateRectRgn(0, 0, 0, 0);
  const bool waits = GetUpdateRgn(list, update, FALSE) != NULLREGION && RectInRegion(update, &line);
  DeleteObject(update);
  return waits;
}

// The line of the channel set by Enter shows its new value at once, as the
// lines of the channels the plug-in changed do, without waiting for
// something else to paint it.
TEST_F(DeskTest, EnterInTheValueBoxDrawsTheChannelsLineAgainAtOnce) {
  HWND list = Control(DeskWindow::kChannelList);
  HWND edit = Control(DeskWindow::kValueEdit);
  desk_->SelectChannel(1);
  SetFocus(edit);
  SetWindowTextW(edit, L"42");
  test_support::PumpMessages(0);
  ASSERT_TRUE(ValidateRect(list, nullptr));
  ASSERT_FALSE(LineAwaitsPainting(list, 1));
  MSG enter{edit, WM_KEYDOWN, VK_RETURN, 1, 0, {}};
  ASSERT_TRUE(desk_->TranslateDeskKey(enter));
  EXPECT_EQ(42, host_.ChannelValue(1));
  EXPECT_TRUE(LineAwaitsPainting(list, 1));
  EXPECT_TRUE(LineAwaitsPainting(list, 2));  // 1 -> 2, the plug-in's mirror
  EXPECT_FALSE(LineAwaitsPainting(list, 10));
  EXPECT_EQ(L"42", ListText(1, 1));
}

// Where the tool window stands when the desk opens.
struct ToolPlace {
  const char* name;
  bool right, bottom;  // which corner of the work area
};

void PrintTo(const ToolPlace& place, std::ostream* out) { *out << place.name; }

class DeskPlacementTest : public DeskTest, public ::testing::WithParamInterface<ToolPlace> {};

// Some window managers put every new window at one corner: wherever the
// tool window is, the desk opens beside it, on the screen, covering none of it.
TEST_P(DeskPlacementTest, TheDeskLeavesTheToolWindowInView) {
  desk_.reset();
  HWND tool = Tool();
  ASSERT_TRUE(IsWindowVisible(tool));
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(tool, MONITOR_DEFAULTTOPRIMARY), &monitor));
  const RECT work = monitor.rcWork;
  RECT toolRect{};
  ASSERT_TRUE(GetWindowRect(tool, &toolRect));
  const int toolWidth = toolRect.right - toolRect.left, toolHeight = toolRect.bottom - toolRect.top;
  const int x = GetParam().right ? work.right - toolWidth : work.left;
  const int y = GetParam().bottom ? work.bottom - toolHeight : work.top;
  ASSERT_TRUE(SetWindowPos(tool, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
  ASSERT_TRUE(GetWindowRect(tool, &toolRect));

  desk_ = std::make_unique<DeskWindow>(host_);
  ASSERT_EQ(S_OK, desk_->Create());
  RECT deskRect{}, covered{};
  ASSERT_TRUE(GetWindowRect(desk_->Window(), &deskRect));
  EXPECT_FALSE(IntersectRect(&covered, &deskRect, &toolRect))
      << "desk " << deskRect.left << "," << deskRect.top << " - " << deskRect.right << ","
      << deskRect.bottom << " covers the tool window at " << toolRect.left << "," << toolRect.top
      << " - " << toolRect.right << "," << toolRect.bottom;
  EXPECT_GE(deskRect.left, work.left);
  EXPECT_GE(deskRect.top, work.top);
  EXPECT_LE(deskRect.right, work.right);
  EXPECT_LE(deskRect.bottom, work.bottom);
  EXPECT_TRUE(IsWindowVisible(tool));
}

INSTANTIATE_TEST_SUITE_P(Corners, DeskPlacementTest,
                         ::testing::Values(ToolPlace{"TopLeft", false, false},
                                           ToolPlace{"TopRight", true, false},
                                           ToolPlace{"BottomLeft", false, true},
                                           ToolPlace{"BottomRight", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeskTest, AltAndAButtonsLetterPressesIt) {
  const std::pair<wchar_t, const wchar_t*> keys[] = {
      {L'd', L"host: Disable() = "}, {L'e', L"host: Enable() = "}, {L'c', L"host: Configure() = "}};
  SetFocus(Control(DeskWindow::kChannelList));
  for (const auto& [letter, call] : keys) {
    SCOPED_TRACE(static_cast<char>(letter));
    constexpr LPARAM kAltDown = 1 << 29;  // context code: Alt is held
    MSG message{GetFocus(), WM_SYSCHAR, letter, kAltDown | 1, 0, {}};
    EXPECT_TRUE(desk_->TranslateDeskKey(message));
    test_support::PumpMessages(0);
    desk_->Refresh();
    EXPECT_TRUE(LogPaneHas(call)) << host::Utf8(LogPane());
  }
}

TEST_F(DeskTest, ABurstOfReportsKeepsTheLogPaneBounded) {
  constexpr int kReports = 5000;
  for (int i = 0; i < kReports; ++i) ASSERT_EQ(S_OK, desk_->SetChannel(5, i % 256));
  desk_->Refresh();
  const std::wstring log = LogPane();
  const auto lines = std::count(log.begin(), log.end(), L'\n') + 1;
  EXPECT_LE(static_cast<size_t>(lines), desk::LogPaneLines::kDefaultCapacity);
  EXPECT_NE(std::wstring::npos, log.find(L"report 5 = " + std::to_wstring((kReports - 1) % 256)));
  EXPECT_TRUE(host_.Log().Entries().empty());
  EXPECT_EQ(std::to_wstring((kReports - 1) % 256), ListText(5, 1));
}

TEST_F(DeskTest, AHostWithTheMostChannelsListsThemAll) {
  desk_.reset();
  host_.Services().SetMaxChannels(32767);
  desk_ = std::make_unique<DeskWindow>(host_);
  ASSERT_EQ(S_OK, desk_->Create());
  EXPECT_EQ(32767, ListView_GetItemCount(Control(DeskWindow::kChannelList)));
  ASSERT_EQ(S_OK, desk_->SetChannel(32767, 9));
  desk_->SelectChannel(32767);
  EXPECT_EQ(L"32767", ListText(32767, 0));
  EXPECT_EQ(L"9", ListText(32767, 1));
  EXPECT_EQ(L"Channel 32767 of 32767: 9",
            test_support::WindowText(Control(DeskWindow::kChannelLabel)));
}

TEST_F(DeskTest, ClosingTheDeskEndsItsLoopAndThenThePlugInsWindows) {
  ASSERT_TRUE(PostMessageW(desk_->Window(), WM_CLOSE, 0, 0));
  desk_->RunLoop();  // returns once the desk is gone
  EXPECT_EQ(nullptr, desk_->Window());
  bool result = false;
  ASSERT_EQ(S_OK, host_.Term(&result));
  EXPECT_TRUE(result);
  host_.ReleasePlugin();
  test_support::PumpMessages(kSettle);
  EXPECT_TRUE(test_support::ProcessWindows(test_support::Visibility::Visible).empty())
      << host::Utf8(test_support::WindowText(
             test_support::ProcessWindows(test_support::Visibility::Visible)[0]));
}

// The desk's project buttons with the routes kept with the project: saved,
// the host's question before a new project (Cancel keeps the show, No drops
// its changes), and the show opened again with its routes and mirroring.
TEST_F(DeskTest, ProjectButtonsSaveAskBeforeANewProjectAndOpenTheShowAgain) {
  wchar_t temp[MAX_PATH];
  ASSERT_NE(0u, GetTempPathW(MAX_PATH, temp));
  const std::wstring folder =
      std::wstring(temp) + L"tandrel-desk-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring show = folder + L"stage.show";
  const std::wstring routes = folder + L"stage.dmxChannelTandrel";
  host_.Services().SetProject(folder, L"stage.show");
  ASSERT_EQ(S_OK, host_.Configure());
  ASSERT_TRUE(
      test_support::ClickButton(test_support::plugin_windows::ConfButton(L"Keep with project")));
  Click(DeskWindow::kSaveProjectButton);
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(show.c_str()));
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(routes.c_str()));
  EXPECT_TRUE(boxes_.Boxes().empty());

  HWND tool = nullptr;
  ASSERT_EQ(S_OK, host_.ToolWindow(tool));
  HWND active = test_support::plugin_windows::ToolSwitch(tool);
  ASSERT_TRUE(test_support::ClickButton(active));  // mirroring off: a change to save
  boxes_.AnswerNextWith(IDCANCEL);
  Click(DeskWindow::kNewProjectButton);
  ASSERT_EQ(1u, boxes_.Boxes().size());
  EXPECT_EQ(DeskWindow::kCaption, boxes_.Boxes()[0].caption);
  EXPECT_EQ(L"Save the changes to project \"stage.show\"?", boxes_.Boxes()[0].text);
  EXPECT_EQ(6u, test_support::plugin_windows::ListLines().size()) << "cancelled: the show stays";
  boxes_.AnswerNextWith(IDNO);
  Click(DeskWindow::kNewProjectButton);
  EXPECT_EQ(2u, boxes_.Boxes().size());
  EXPECT_TRUE(test_support::plugin_windows::ListLines().empty());
  EXPECT_EQ(BST_UNCHECKED, test_support::CheckState(active));

  {
    test_support::FileDialogWatcher dialogs;
    dialogs.Answer(show);
    Click(DeskWindow::kOpenProjectButton);
  }
  EXPECT_EQ(6u, test_support::plugin_windows::ListLines().size());
  EXPECT_EQ(BST_CHECKED, test_support::CheckState(active)) << "as saved, not as changed afterwards";
  ASSERT_EQ(S_OK, desk_->SetChannel(5, 200));
  EXPECT_EQ(110, host_.ChannelValue(9));
  EXPECT_EQ(2u, boxes_.Boxes().size());
  DeleteFileW(routes.c_str());
  DeleteFileW(show.c_str());
  RemoveDirectoryW(folder.c_str());
}

// "Save project" right after the desk starts saves the project the host
// names, making the folders it is in where they are missing (the host's
// shows folder is not there in a fresh installation); a file standing where
// a folder goes is reported and left as it is.
struct SaveAtStart {
  const char* name;
  const wchar_t* below;    // the project file below a fresh folder; null: the host's own project
  const wchar_t* blocker;  // a file made first below the fresh folder, or null
};

void PrintTo(const SaveAtStart& value, std::ostream* out) { *out << value.name; }

class DeskSaveAtStartTest : public DeskTest, public ::testing::WithParamInterface<SaveAtStart> {};

TEST_P(DeskSaveAtStartTest, SavesTheProjectTheHostNamesMakingItsFolders) {
  const SaveAtStart& c = GetParam();
  wchar_t temp[MAX_PATH];
  ASSERT_NE(0u, GetTempPathW(MAX_PATH, temp));
  const std::wstring fresh =
      std::wstring(temp) + L"tandrel-desk-save-" + std::to_wstring(GetCurrentProcessId());
  if (c.below) host_.Services().SetProjectBase(fresh + L"\\" + c.below);
  const std::wstring file = host_.Services().ProjectBase();
  const std::wstring top = c.below ? fresh : file.substr(0, file.find_last_of(L'\\'));
  const std::wstring blocker = c.blocker ? fresh + L"\\" + c.blocker : std::wstring();
  // As in a fresh installation (a folder with something in it stays).
  if (!c.below) RemoveDirectoryW(top.c_str());
  if (c.blocker) {
    ASSERT_TRUE(CreateDirectoryW(fresh.c_str(), nullptr));
    win32::UniqueFile made(CreateFileW(blocker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(made.valid());
  }

  Click(DeskWindow::kSaveProjectButton);
  desk_->Refresh();
  const std::wstring status = test_support::WindowText(Control(DeskWindow::kStatus));
  EXPECT_TRUE(boxes_.Boxes().empty());
  if (c.blocker) {
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(file.c_str()));
    EXPECT_EQ(0u, status.find(L"Saving the project failed: ")) << host::Utf8(status);
    const DWORD attributes = GetFileAttributesW(blocker.c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        << "the file in the way stays a file";
    DeleteFileW(blocker.c_str());
  } else {
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(file.c_str()));
    EXPECT_EQ(L"Project saved: " + file, status);
    DeleteFileW(file.c_str());
  }
  // The folders made, from the deepest up to the fresh one (or the host's).
  for (std::wstring folder = file.substr(0, file.find_last_of(L'\\')); folder.size() >= top.size();
       folder.erase(folder.find_last_of(L'\\'))) {
    RemoveDirectoryW(folder.c_str());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeskSaveAtStartTest,
    ::testing::Values(SaveAtStart{"TheHostsOwnProject", nullptr, nullptr},
                      SaveAtStart{"FoldersTwoDeep", L"new\\shows\\gala.show", nullptr},
                      SaveAtStart{"AFileWhereAFolderGoes", L"shows\\gala.show", L"shows"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tandrel::testing
