// Every text of the four windows and the find box readable at 96, 120 and 144 DPI, in English
// and in German: each static text's, button's and check box's text, measured
// in the font the control uses, fits the control's client area without a
// font smaller than the window's body text (a static text also without
// wrapping out of it), each number box beside a slider has room for the
// widest number a slider shows ("-128") and lies over no other control, and
// the configuration window's list, holding a route wider than itself,
// scrolls sideways at least as far as its widest line.
//
// Wine reads the screen's DPI (HKCU\Control Panel\Desktop, LogPixels) when a
// process starts, and the plug-in its language (HKCU\Software\tandrel,
// Language) when it loads, so each case sets both, measures one window in a
// child process of this program (--measure-texts) and puts the settings back,
// leaving the prefix as other tests expect it.
#include <windows.h>
#include <gtest/gtest.h>
#include <objbase.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/standin/StandInHost.h"
#include "host/standin/Text.h"
#include "tests/support/KeyInput.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/PluginWindows.h"
#include "tests/support/UserValue.h"
#include "tests/support/WindowTools.h"
#include "tests/wine/plugin/ConfFixture.h"
#include "tests/wine/plugin/TextMeasure.h"
#include "text/Texts.h"
#include "win32/WideText.h"
#include "windows/LanguageSetting.h"

namespace tandrel::testing {
namespace {

namespace windows = test_support::plugin_windows;

constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
constexpr wchar_t kLogPixels[] = L"LogPixels";
// A route whose display text is wider than the list at every DPI tested
// ("7 --> (Ch8 * 200%) - 128 INV").
const test_support::RouteInput kLongRoute{7, 8, 200, -128, true};

// One text as the child measured it: what it needs and what it has.
struct TextRecord {
  std::string text;
  int neededWidth = 0, neededHeight = 0;  // extent, a check box's box added
  int wrappedHeight = 0;                  // wrapped at the control's width
  int clientWidth = 0, clientHeight = 0;
  int fontHeight = 0;  // of the font the control draws its text in, pixels
};

// A number box as the child measured it: the room its widest number needs,
// the room its text gets (the edit control's formatting rectangle), and the
// other controls it lies over.
struct NumberBoxRecord {
  int neededWidth = 0, neededHeight = 0;
  int roomWidth = 0, roomHeight = 0;
  int overlapped = 0;
};

// The numbers the sliders' boxes show at their ends; the widest of them must
// fit every box.
const wchar_t* const kSliderEnds[] = {L"-128", L"128", L"200", L"255", L"0"};

struct Measurements {
  int dpi = 0;
  std::vector<TextRecord> texts;
  std::vector<NumberBoxRecord> numberBoxes;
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
          r.clientHeight >> r.fontHeight;
      m.texts.push_back(r);
    } else if (kind == "numberbox") {
      NumberBoxRecord r;
      fields >> r.neededWidth >> r.neededHeight >> r.roomWidth >> r.roomHeight >> r.overlapped;
      m.numberBoxes.push_back(r);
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
    if (lstrcmpiW(className.c_str(), windows::kNumberBoxClass) == 0) {
      SIZE needed{};
      for (const wchar_t* number : kSliderEnds) {
        const SIZE extent = TextExtent(child, number);
        needed.cx = std::max(needed.cx, extent.cx + 1);  // and the caret after it
        needed.cy = std::max(needed.cy, extent.cy);
      }
      RECT room{};
      SendMessageW(child, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
      RECT box{};
      GetWindowRect(child, &box);
      int overlapped = 0;
      for (HWND other = GetWindow(window, GW_CHILD); other; other = GetWindow(other, GW_HWNDNEXT)) {
        RECT otherBox{}, common{};
        GetWindowRect(other, &otherBox);
        overlapped +=
            other != child && IsWindowVisible(other) && IntersectRect(&common, &box, &otherBox);
      }
      out << "numberbox\t" << needed.cx << " " << needed.cy << " " << room.right - room.left << " "
          << room.bottom - room.top << " " << overlapped << "\n";
      continue;
    }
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
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)), sizeof(font), &font);
    out << "text\t" << host::Utf8(text) << "\t" << needed.cx << " " << needed.cy << " " << wrapped
        << " " << client.right << " " << client.bottom << " " << std::abs(font.lfHeight) << "\n";
  }
}

HWND FindProcessWindow(const wchar_t* caption) {
  for (HWND window : test_support::ProcessWindows(test_support::Visibility::Visible)) {
    if (test_support::WindowText(window) == caption) return window;
  }
  return nullptr;
}

// The window a user sees: "tool", "conf" (holding the long route), "editor"
// (modifying the long route), "find" (the find box, Enter pressed with
// nothing typed) or "help".
HWND OpenWindow(host::StandInHost& host, const std::wstring& which) {
  if (which == L"tool") {
    HWND tool = nullptr;
    return SUCCEEDED(host.ShowTool()) && SUCCEEDED(host.ToolWindow(tool)) ? tool : nullptr;
  }
  if (FAILED(host.Configure())) return nullptr;
  if (which == L"help") {
    return test_support::ClickButton(windows::ConfButton(text::TextId::HelpButton))
               ? FindProcessWindow(win32::Wide(text::Text(text::TextId::HelpCaption).data()))
               : nullptr;
  }
  if (!windows::AddRoute(kLongRoute)) return nullptr;
  if (which == L"conf") return windows::Configuration();
  if (which == L"find") {
    // Enter with nothing typed: the box's longest line says what to type.
    SetForegroundWindow(windows::Configuration());
    SetFocus(windows::Liste());
    if (!test_support::PressKey('F', false, /*ctrl=*/true) || !test_support::PressKey(VK_RETURN)) {
      return nullptr;
    }
    return FindProcessWindow(win32::Wide(text::Text(text::TextId::FindCaption).data()));
  }
  if (which != L"editor" || !test_support::DoubleClickListLine(windows::Liste(), 0)) return nullptr;
  return windows::Editor();
}

struct DpiCase {
  std::string name;
  DWORD dpi;
  const wchar_t* window;
  text::Language language;
  // A text the window shows, to tell that it speaks the language asked.
  text::TextId telling;
  size_t numberBoxes;  // beside its sliders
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
    // The settings new processes start with, put back after the child's run.
    test_support::UserValue dpi(kDesktopKey, kLogPixels);
    ASSERT_TRUE(dpi.SetNumber(c.dpi));
    test_support::UserValue language(ui::kSettingsKey, ui::kLanguageValue);
    ASSERT_TRUE(language.SetString(std::wstring(win32::Wide(
        c.language == text::Language::German ? text::kGermanSetting : text::kEnglishSetting))));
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
  const std::string telling =
      host::Utf8(std::wstring(win32::Wide(text::Text(c.telling, c.language))));
  EXPECT_TRUE(std::any_of(m.texts.begin(), m.texts.end(),
                          [&](const TextRecord& r) { return r.text == telling; }))
      << "the window does not show \"" << telling << "\": not in the language asked";
  // The window's body text: the font most of its texts are in (a title is
  // larger). A text that had to shrink to fit is smaller.
  std::map<int, int> heights;
  for (const TextRecord& r : m.texts) ++heights[r.fontHeight];
  const int body =
      std::max_element(heights.begin(), heights.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
      })->first;
  for (const TextRecord& r : m.texts) {
    SCOPED_TRACE("\"" + r.text + "\"");
    EXPECT_GE(r.fontHeight, body) << "shrunk to fit: its control has too little room";
    EXPECT_LE(r.neededWidth, r.clientWidth);
    EXPECT_LE(r.neededHeight, r.clientHeight);
    EXPECT_LE(r.wrappedHeight, r.clientHeight) << "wraps out of its control";
  }
  ASSERT_EQ(c.numberBoxes, m.numberBoxes.size());
  for (const NumberBoxRecord& r : m.numberBoxes) {
    EXPECT_LE(r.neededWidth, r.roomWidth) << "a number box too narrow for \"-128\"";
    EXPECT_LE(r.neededHeight, r.roomHeight) << "a number box too low for its font";
    EXPECT_EQ(0, r.overlapped) << "a number box over another control";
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
  using text::TextId;
  const struct {
    const char* name;
    const wchar_t* window;
    TextId telling;
    size_t numberBoxes;
  } windows[] = {{"ToolWindow", L"tool", TextId::ExitButton, 0},
                 {"Configuration", L"conf", TextId::KeepWithProjectBox, 1},
                 {"RouteEditor", L"editor", TextId::SourceLabel, 2},
                 {"Help", L"help", TextId::CloseButton, 0},
                 {"FindBox", L"find", TextId::FindBlank, 0}};
  for (const auto& [language, languageName] :
       {std::pair{text::Language::English, ""}, std::pair{text::Language::German, "German"}}) {
    for (DWORD dpi : {96u, 120u, 144u}) {
      for (const auto& w : windows) {
        cases.push_back({w.name + std::string(languageName) + "At" + std::to_string(dpi), dpi,
                         w.window, language, w.telling, w.numberBoxes});
      }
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
