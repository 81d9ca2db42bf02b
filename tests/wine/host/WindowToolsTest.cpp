// WindowTools, MessageBoxWatcher and WindowCapture on a small test window:
// finding controls, user-like clicks and the notifications they cause,
// message boxes dismissed, a capture's colours and saved files.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/standin/Text.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/PluginWindows.h"
#include "tests/support/WindowCapture.h"
#include "tests/support/WindowTools.h"
#include "tests/wine/host/TestSupport.h"
#include "win32/UniqueHandle.h"

namespace tandrel::testing {
namespace {

using namespace test_support;

constexpr COLORREF kPanelColour = RGB(20, 160, 90);
constexpr int kApplyId = 10, kCheckId = 11, kNotifyingListId = 12, kQuietListId = 13, kPanelId = 14;

// A top-level window with a button, a check box, two list boxes (one with
// LBS_NOTIFY) and a coloured panel; it records the notifications it gets.
class TestWindow {
 public:
  TestWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &Proc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = L"WindowToolsTest";
    RegisterClassW(&windowClass);
    brush_.reset(CreateSolidBrush(kPanelColour));
    window = CreateWindowExW(0, L"WindowToolsTest", L"Tools Test", WS_OVERLAPPEDWINDOW, 30, 30, 320,
                             240, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    Child(L"Button", L"&Apply", BS_PUSHBUTTON, 10, 10, 80, 24, kApplyId);
    Child(L"Button", L"Enabled", BS_AUTOCHECKBOX, 10, 40, 100, 20, kCheckId);
    notifyingList =
        Child(L"ListBox", L"", LBS_NOTIFY | WS_VSCROLL, 10, 70, 120, 60, kNotifyingListId);
    quietList = Child(L"ListBox", L"", 0, 140, 70, 120, 60, kQuietListId);
    panel = Child(L"Static", L"", 0, 140, 10, 60, 40, kPanelId);
    for (HWND list : {notifyingList, quietList}) {
      for (const wchar_t* line : {L"first", L"second", L"third", L"fourth", L"fifth", L"sixth"}) {
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
      }
    }
    ShowWindow(window, SW_SHOW);
    PumpMessages(20);
  }
  ~TestWindow() { DestroyWindow(window); }

  HWND window = nullptr, notifyingList = nullptr, quietList = nullptr, panel = nullptr;
  std::vector<std::pair<int, int>> notifications;  // control id, code

 private:
  HWND Child(const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y, int w, int h,
             int id) {
    return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, window,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
  }

  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      SetWindowLongPtrW(
          hwnd, GWLP_USERDATA,
          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    }
    auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self && message == WM_COMMAND && lParam) {
      self->notifications.emplace_back(LOWORD(wParam), HIWORD(wParam));
    }
    if (self && message == WM_CTLCOLORSTATIC &&
        GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == kPanelId) {
      return reinterpret_cast<LRESULT>(self->brush_.get());
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }

  win32::UniqueBrush brush_;
};

TEST(WindowTools, FindsWindowsAndControls) {
  TestWindow test;
  EXPECT_EQ(test.window, FindProcessWindow(L"Tools Test"));
  EXPECT_EQ(test.window, FindProcessWindow(L"Tools Test", Visibility::Visible));
  EXPECT_EQ(nullptr, FindProcessWindow(L"Tools Test", Visibility::Hidden));
  ShowWindow(test.window, SW_HIDE);
  EXPECT_EQ(test.window, FindProcessWindow(L"Tools Test", Visibility::Hidden));
  EXPECT_EQ(nullptr, FindProcessWindow(L"Tools"));

  struct Case {
    const wchar_t* cls;
    int index;
    int id;  // 0: none
  };
  const Case byClass[] = {
      {L"Button", 0, kApplyId},      {L"button", 1, kCheckId}, {L"Button", 2, 0},
      {L"ListBox", 1, kQuietListId}, {L"Static", 0, kPanelId}, {L"Edit", 0, 0},
  };
  for (const Case& c : byClass) {
    HWND found = FindChildByClass(test.window, c.cls, c.index);
    EXPECT_EQ(c.id, found ? GetDlgCtrlID(found) : 0) << Narrow(c.cls) << " " << c.index;
  }
  EXPECT_EQ(kApplyId, GetDlgCtrlID(FindChildByText(test.window, L"Apply")));
  EXPECT_EQ(kApplyId, GetDlgCtrlID(FindChildByText(test.window, L"&Apply")));
  EXPECT_EQ(nullptr, FindChildByText(test.window, L"apply"));
  EXPECT_EQ(L"Enabled", WindowText(FindChildByClass(test.window, L"Button", 1)));
}

TEST(WindowTools, ClicksNotifyTheParentAsAUsersWould) {
  TestWindow test;
  HWND apply = FindChildByText(test.window, L"Apply");
  HWND check = FindChildByText(test.window, L"Enabled");
  ASSERT_TRUE(ClickButton(apply));
  EXPECT_EQ(BST_UNCHECKED, CheckState(check));
  ASSERT_TRUE(SetChecked(check, true));
  EXPECT_EQ(BST_CHECKED, CheckState(check));
  ASSERT_TRUE(SetChecked(check, true));  // already so: no click
  ASSERT_TRUE(SetChecked(check, false));
  EnableWindow(apply, FALSE);
  EXPECT_FALSE(ClickButton(apply));
  EXPECT_EQ((std::vector<std::pair<int, int>>{
                {kApplyId, BN_CLICKED}, {kCheckId, BN_CLICKED}, {kCheckId, BN_CLICKED}}),
            test.notifications);
}

TEST(WindowTools, ListLinesAreClickedAndDoubleClicked) {
  TestWindow test;
  struct Case {
    bool notifying;
    bool twice;
    int line;
    std::vector<int> codes;  // notifications from the list
  };
  const Case cases[] = {
      {true, false, 1, {LBN_SELCHANGE}},
      {true, true, 2, {LBN_SELCHANGE, LBN_DBLCLK}},
      {true, true, 5, {LBN_SELCHANGE, LBN_DBLCLK}},  // scrolled into view first
      {false, true, 2, {}},                          // no LBS_NOTIFY, no notification
      {false, false, 4, {}},
  };
  for (const Case& c : cases) {
    HWND list = c.notifying ? test.notifyingList : test.quietList;
    test.notifications.clear();
    EXPECT_TRUE(c.twice ? DoubleClickListLine(list, c.line) : SelectListLine(list, c.line));
    EXPECT_EQ(c.line, SelectedListLine(list));
    // Focus changes notify whatever the style (LBN_SETFOCUS, LBN_KILLFOCUS).
    std::vector<int> codes;
    for (const auto& [id, code] : test.notifications) {
      if (id == GetDlgCtrlID(list) && code != LBN_SETFOCUS && code != LBN_KILLFOCUS) {
        codes.push_back(code);
      }
    }
    EXPECT_EQ(c.codes, codes) << "line " << c.line << (c.notifying ? " notifying" : " quiet");
  }
  EXPECT_EQ(6, ListLineCount(test.quietList));
  EXPECT_EQ(L"third", ListLineText(test.quietList, 2));
  EXPECT_FALSE(SelectListLine(test.quietList, 6));
  EXPECT_FALSE(DoubleClickListLine(test.quietList, -1));
}

TEST(WindowTools, PumpUntilStopsWhenDoneOrOnTime) {
  int calls = 0;
  EXPECT_TRUE(PumpUntil([&] { return ++calls >= 3; }, 5000));
  EXPECT_FALSE(PumpUntil([] { return false; }, 30));
}

// --route as the host program reads it: a number that is no int is refused,
// never wrapped into another channel.
TEST(PluginWindows, RouteInputTakesWholeNumbersOnly) {
  const struct {
    const wchar_t* text;
    bool accepted;
    test_support::RouteInput route;
  } cases[] = {
      {L"5:9", true, {5, 9, 100, 0, false}},
      {L"5:9:50:-10:inv", true, {5, 9, 50, -10, true}},
      {L"4294967301:9", false, {}},  // 2^32 + 5
      {L"5:9:2147483648", false, {}},
      {L"5: 9", false, {}},
      {L"5:+9", false, {}},
      {L"5", false, {}},
      {L"5:9:50:0:x", false, {}},
      {L"5::50", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(host::Utf8(c.text));
    test_support::RouteInput route;
    route.source = -7;  // untouched when refused
    ASSERT_EQ(c.accepted, test_support::ParseRouteInput(c.text, route));
    if (!c.accepted) {
      EXPECT_EQ(-7, route.source);
      continue;
    }
    EXPECT_EQ(c.route.source, route.source);
    EXPECT_EQ(c.route.target, route.target);
    EXPECT_EQ(c.route.scale, route.scale);
    EXPECT_EQ(c.route.offset, route.offset);
    EXPECT_EQ(c.route.invert, route.invert);
  }
}

TEST(MessageBoxWatcher, RecordsAndDismissesEveryBox) {
  MessageBoxWatcher watcher;
  ASSERT_TRUE(watcher.Watching());
  EXPECT_FALSE(MessageBoxWatcher().Watching());  // one per thread
  struct Case {
    UINT type;
    int answer;
  };
  const Case cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL | MB_ICONWARNING, IDOK},
      {MB_YESNO | MB_ICONQUESTION, IDYES},
      {MB_RETRYCANCEL | MB_ICONERROR, IDRETRY},
  };
  for (const Case& c : cases) {
    const std::wstring text = L"Box " + std::to_wstring(c.type);
    EXPECT_EQ(c.answer, MessageBoxW(nullptr, text.c_str(), L"tandrel", c.type));
  }
  ASSERT_EQ(std::size(cases), watcher.Boxes().size());
  for (size_t i = 0; i < std::size(cases); ++i) {
    const MessageBoxWatcher::Box& box = watcher.Boxes()[i];
    EXPECT_EQ(L"tandrel", box.caption);
    EXPECT_EQ(L"Box " + std::to_wstring(cases[i].type), box.text);
    EXPECT_EQ(cases[i].answer, box.pressedId);
    EXPECT_FALSE(box.pressed.empty());
  }
}

TEST(MessageBoxWatcher, LeavesOtherDialogsAlone) {
  TestWindow test;
  EXPECT_FALSE(MessageBoxWatcher::IsMessageBox(test.window));
}

TEST(WindowCapture, ShowsControlsInTheirColoursAndSavesPictures) {
  TestWindow test;
  WindowCapture capture;
  ASSERT_EQ(S_OK, capture.Take(test.window));
  RECT rect;
  GetWindowRect(test.window, &rect);
  EXPECT_EQ(rect.right - rect.left, capture.Width());
  EXPECT_EQ(rect.bottom - rect.top, capture.Height());
  EXPECT_EQ(kPanelColour, capture.CentrePixel(test.panel));
  EXPECT_EQ(RGB(255, 255, 255), capture.ClientPixel(test.window, POINT{280, 150}));
  EXPECT_EQ(CLR_INVALID, capture.Pixel(-1, 0));

  // Hidden windows draw the same.
  ShowWindow(test.window, SW_HIDE);
  WindowCapture hidden;
  ASSERT_EQ(S_OK, hidden.Take(test.window));
  EXPECT_EQ(kPanelColour, hidden.CentrePixel(test.panel));

  wchar_t folder[MAX_PATH];
  ASSERT_GT(GetTempPathW(MAX_PATH, folder), 0u);
  const std::wstring base =
      std::wstring(folder) + L"standin-capture-" + std::to_wstring(GetCurrentProcessId());
  ASSERT_EQ(S_OK, capture.SaveBmp(base + L".bmp"));
  WIN32_FILE_ATTRIBUTE_DATA bmp{};
  ASSERT_TRUE(GetFileAttributesExW((base + L".bmp").c_str(), GetFileExInfoStandard, &bmp));
  const DWORD stride = (static_cast<DWORD>(capture.Width()) * 3 + 3) & ~3u;
  EXPECT_EQ(54 + stride * static_cast<DWORD>(capture.Height()), bmp.nFileSizeLow);
  DeleteFileW((base + L".bmp").c_str());

  const HRESULT png = capture.SavePng(base + L".png");
  EXPECT_EQ(S_OK, png);
  WIN32_FILE_ATTRIBUTE_DATA pngFile{};
  if (SUCCEEDED(png)) {
    ASSERT_TRUE(GetFileAttributesExW((base + L".png").c_str(), GetFileExInfoStandard, &pngFile));
    EXPECT_GT(pngFile.nFileSizeLow, 8u);
  }
  DeleteFileW((base + L".png").c_str());
  EXPECT_EQ(E_INVALIDARG, WindowCapture().Take(nullptr));
}

}  // namespace
}  // namespace tandrel::testing
