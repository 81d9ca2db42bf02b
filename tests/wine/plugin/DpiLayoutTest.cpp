// Every text of the four windows readable at 96, 120 and 144 DPI: each
// static text's, button's and check box's text, measured in the font the
// control uses, fits the control's client area (a static text also without
// wrapping out of it), and the configuration window's list, holding a route
// wider than itself, scrolls sideways at least as far as its widest line.
//
// Wine reads the screen's DPI (HKCU\Control Panel\Desktop, LogPixels) when a
// process starts, so each case sets it, measures one window in a child
// process of this program (--measure-texts) and puts the setting back,
// leaving the prefix as other tests expect it.
#include <windows.h>
#include <gtest/gtest.h>
#include <objbase.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/standin/StandInHost.h"
#include "host/standin/Text.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/PluginWindows.h"
#include "tests/support/WindowTools.h"
#include "tests/wine/plugin/ConfFixture.h"
#include "tests/wine/plugin/TextMeasure.h"

namespace tandrel::testing {
namespace {

namespace windows = test_support::plugin_windows;

constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
constexpr wchar_t kLogPixels[] = L"LogPixels";
constexpr wchar_t kHelpCaption[] = L"Form1";
// A route whose display text is wider than the list at every DPI tested
// ("7 --> (Ch8 * 200%) - 128 INV").
const test_support::RouteInput kLongRoute{7, 8, 200, -128, true};

// The screen DPI new processes of this prefix start with, for as long as the
// object lives; then the setting as it was (or none, as it was).
class ScreenDpiSetting {
 public:
  explicit ScreenDpiSetting(DWORD dpi) {
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_,
                        nullptr) != ERROR_SUCCESS) {
      key_ = nullptr;
      return;
    }
    DWORD size = 0;
    if (RegQueryValueExW(key_, kLogPixels, nullptr, &oldType_, nullptr, &size) == ERROR_SUCCESS) {
      old_.resize(size);
      hadValue_ = RegQueryValueExW(key_, kLogPixels, nullptr, &oldType_, old_.data(), &size) ==
                  ERROR_SUCCESS;
    }
    set_ = RegSetValueExW(key_, kLogPixels, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                          sizeof(dpi)) == ERROR_SUCCESS;
  }
  ~ScreenDpiSetting() {
    if (!key_) return;
    if (hadValue_) {
      RegSetValueExW(key_, kLogPixels, 0, oldType_, old_.data(), static_cast<DWORD>(old_.size()));
    } else {
      RegDeleteValueW(key_, kLogPixels);
    }
    RegCloseKey(key_);
  }
  ScreenDpiSetting(const ScreenDpiSetting&) = delete;
  ScreenDpiSetting& operator=(const ScreenDpiSetting&) = delete;
  bool set() const { return set_; }

 private:
  HKEY key_ = nullptr;
  bool hadValue_ = false;
  bool set_ = false;
  DWORD oldType_ = 0;
  std::vector<BYTE> old_;
};

// One text as the child measured it: what it needs and what it has.
struct TextRecord {
  std::string text;
  int neededWidth = 0, neededHeight = 0;  // extent, a check box's box added
  int wrappedHeight = 0;                  // wrapped at the control's width
  int clientWidth = 0, clientHeight = 0;
};

struct Measurements {
  int dpi = 0;
  std::vector<TextRecord> texts;
  bool hasList = false;
  int listExtent = 0, widestLine = 0, listClientWidth = 0;
  bool listScrollsSideways = false;  // its sideways scroll bar shows
};

// Reads what the child wrote (see WriteMeasurements).
Measurements ReadMeasurements(const std::wstring& path) {
  Measurements m;
  std::ifstream in{std::filesystem::path(path)};
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string kind;
    std::getline(fields, kind, '\t');
    if (kind == "dpi") {
      fields >> m.dpi;
    } else if (kind == "text") {
      TextRecord r;
      std::getline(fields, r.text, '\t');
      fields >> r.neededWidth >> r.neededHeight >> r.wrappedHeight >> r.clientWidth >>
          r.clientHeight;
      m.texts.push_back(r);
    } else if (kind == "list") {
      m.hasList = true;
      fields >> m.listExtent >> m.widestLine >> m.listClientWidth >> m.listScrollsSideways;
    }
  }
  return m;
}

// What the user reads in window: each text control's needs and room, and the
// list's widest line and sideways extent; one tab-separated record a line.
void WriteMeasurements(HWND window, std::ofstream& out) {
  HDC screen = GetDC(nullptr);
  out << "dpi\t" << GetDeviceCaps(screen, LOGPIXELSX) << "\n";
  ReleaseDC(nullptr, screen);
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const std::wstring className = test_support::WindowClass(child);
    const auto style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
    RECT client{};
    GetClientRect(child, &client);
    if (lstrcmpiW(className.c_str(), L"ListBox") == 0) {
      out << "list\t" << HorizontalExtent(child) << "\t" << WidestLine(child) << "\t"
          << client.right << "\t" << ((style & WS_HSCROLL) ? 1 : 0) << "\n";
      continue;
    }
    const bool isStatic = lstrcmpiW(className.c_str(), L"Static") == 0;
    const bool isButton = lstrcmpiW(className.c_str(), L"Button") == 0;
    if (isStatic) {
      const DWORD type = style & SS_TYPEMASK;
      if (type > SS_RIGHT && type != SS_SIMPLE && type != SS_LEFTNOWORDWRAP) continue;  // picture
    } else if (!isButton || (style & (BS_ICON | BS_BITMAP))) {
      continue;
    }
    const std::wstring text = test_support::WindowText(child);
    if (text.empty()) continue;
    SIZE needed = TextExtent(child, text);
    const DWORD buttonType = style & BS_TYPEMASK;
    const bool checkBox = isButton && buttonType != BS_PUSHBUTTON &&
                          buttonType != BS_DEFPUSHBUTTON && buttonType != BS_GROUPBOX;
    if (checkBox) needed.cx += GetSystemMetrics(SM_CXMENUCHECK);
    const int wrapped = isStatic ? WrappedHeight(child, text, client.right) : needed.cy;
    out << "text\t" << host::Utf8(text) << "\t" << needed.cx << " " << needed.cy << " " << wrapped
        << " " << client.right << " " << client.bottom << "\n";
  }
}

HWND FindProcessWindow(const wchar_t* caption) {
  for (HWND window : test_support::ProcessWindows(test_support::Visibility::Visible)) {
    if (test_support::WindowText(window) == caption) return window;
  }
  return nullptr;
}

// The window a user sees: "tool", "conf" (holding the long route), "editor"
// (modifying the long route) or "help".
HWND OpenWindow(host::StandInHost& host, const std::wstring& which) {
  if (which == L"tool") {
    HWND tool = nullptr;
    return SUCCEEDED(host.ShowTool()) && SUCCEEDED(host.ToolWindow(tool)) ? tool : nullptr;
  }
  if (FAILED(host.Configure())) return nullptr;
  if (which == L"help") {
    return test_support::ClickButton(windows::ConfButton(L"Help")) ? FindProcessWindow(kHelpCaption)
                                                                   : nullptr;
  }
  if (!windows::AddRoute(kLongRoute)) return nullptr;
  if (which == L"conf") return windows::Configuration();
  if (which != L"editor" || !test_support::DoubleClickListLine(windows::Liste(), 0)) return nullptr;
  return windows::Editor();
}

struct DpiCase {
  std::string name;
  DWORD dpi;
  const wchar_t* window;
};

void PrintTo(const DpiCase& c, std::ostream* os) { *os << c.name; }

class TextsAtDpiTest : public ::testing::TestWithParam<DpiCase> {};

TEST_P(TextsAtDpiTest, EveryTextFitsItsControl) {
  const DpiCase& c = GetParam();
  wchar_t temp[MAX_PATH];
  ASSERT_NE(0u, GetTempPathW(MAX_PATH, temp));
  const std::wstring out =
      std::wstring(temp) + L"tandrel-dpi-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
  DeleteFileW(out.c_str());
  {
    ScreenDpiSetting setting(c.dpi);
    ASSERT_TRUE(setting.set());
    const ChildRun child =
        RunThisProgram(L"--measure-texts " + std::wstring(c.window) + L" \"" + out + L"\"");
    ASSERT_TRUE(child.started);
    ASSERT_TRUE(child.finished) << "the measuring process hung";
    ASSERT_EQ(0u, child.exitCode) << "the measuring process did not find or open its window";
  }
  const Measurements m = ReadMeasurements(out);
  DeleteFileW(out.c_str());
  ASSERT_EQ(static_cast<int>(c.dpi), m.dpi) << "the window was not laid out at the DPI set";
  ASSERT_FALSE(m.texts.empty());
  for (const TextRecord& r : m.texts) {
    SCOPED_TRACE("\"" + r.text + "\"");
    EXPECT_LE(r.neededWidth, r.clientWidth);
    EXPECT_LE(r.neededHeight, r.clientHeight);
    EXPECT_LE(r.wrappedHeight, r.clientHeight) << "wraps out of its control";
  }
  if (std::wstring(c.window) == L"conf") {
    ASSERT_TRUE(m.hasList);
    EXPECT_TRUE(m.listScrollsSideways) << "no sideways scroll bar";
    EXPECT_GT(m.widestLine, m.listClientWidth) << "the long route should be wider than the list";
    EXPECT_GE(m.listExtent, m.widestLine);
  }
}

std::vector<DpiCase> Cases() {
  std::vector<DpiCase> cases;
  for (DWORD dpi : {96u, 120u, 144u}) {
    for (const auto& [name, window] :
         {std::pair{"ToolWindow", L"tool"}, std::pair{"Configuration", L"conf"},
          std::pair{"RouteEditor", L"editor"}, std::pair{"Help", L"help"}}) {
      cases.push_back({name + std::string("At") + std::to_string(dpi), dpi, window});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, TextsAtDpiTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace

int RunMeasureChild(const wchar_t* window, const wchar_t* outPath) {
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  int exitCode = 1;
  {
    host::StandInHost host;
    test_support::MessageBoxWatcher boxes;  // none expected; one would not hang the run
    if (SUCCEEDED(host.LoadPlugin(kProgId)) && SUCCEEDED(host.Init())) {
      if (HWND opened = OpenWindow(host, window)) {
        std::ofstream out{std::filesystem::path(outPath)};
        WriteMeasurements(opened, out);
        exitCode = out ? 0 : 1;
      }
    }
    host.ReleasePlugin();
  }
  CoUninitialize();
  return exitCode;
}

}  // namespace tandrel::testing
