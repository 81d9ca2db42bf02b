// Finding and driving the plug-in's configuration window and route editor.
#include "tests/support/PluginWindows.h"

#include <commctrl.h>

#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "tests/support/WindowTools.h"
#include "text/Language.h"
#include "text/Texts.h"
#include "text/WholeNumber.h"
#include "win32/WideText.h"

namespace tandrel::test_support {

bool ParseRouteInput(const std::wstring& text, RouteInput& route) {
  std::vector<std::wstring> parts;
  for (size_t start = 0;;) {
    const size_t end = text.find(L':', start);
    parts.push_back(
        text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  if (parts.size() < 2 || parts.size() > 5) return false;
  RouteInput parsed;
  int* numbers[] = {&parsed.source, &parsed.target, &parsed.scale, &parsed.offset};
  for (size_t i = 0; i < parts.size() && i < std::size(numbers); ++i) {
    // A number beyond int is refused, not wrapped into some other channel.
    const std::optional<int> value = text::WholeNumber<int>(parts[i]);
    if (!value) return false;
    *numbers[i] = *value;
  }
  if (parts.size() == 5) {
    if (parts[4] != L"inv") return false;
    parsed.invert = true;
  }
  route = parsed;
  return true;
}

namespace plugin_windows {

namespace {
const wchar_t* Shown(text::TextId id) { return win32::Wide(text::Text(id).data()); }
}  // namespace

text::Language PluginLanguageNow() {
  // The plug-in's setting: HKEY_CURRENT_USER\Software\tandrel, value Language.
  wchar_t value[16] = {};
  DWORD bytes = sizeof(value);
  std::optional<std::u16string_view> setting;
  if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\tandrel", L"Language", RRF_RT_REG_SZ, nullptr,
                   value, &bytes) == ERROR_SUCCESS) {
    setting = std::u16string_view(win32::Utf16(value));
  }
  return text::ChooseLanguage(setting, GetUserDefaultUILanguage());
}

HWND Configuration() { return FindProcessWindow(Shown(text::TextId::ConfigurationCaption)); }
HWND Editor() { return FindProcessWindow(Shown(text::TextId::EditorCaption)); }
HWND Liste() { return FindChildByClass(Configuration(), L"ListBox", 0); }
HWND ConfButton(const wchar_t* text) { return FindChildByText(Configuration(), text); }
HWND ConfButton(text::TextId id) { return ConfButton(Shown(id)); }
HWND PlusButton() { return FindChildByClass(Configuration(), L"Button", 2); }
HWND MinusButton() { return FindChildByClass(Configuration(), L"Button", 3); }

HWND EditorButton() {
  HWND add = FindChildByText(Editor(), Shown(text::TextId::AddButton));
  return add ? add : FindChildByText(Editor(), Shown(text::TextId::ModifyButton));
}

HWND ScaleBox() { return FindChildByClass(Editor(), kNumberBoxClass, 0); }
HWND OffsetBox() { return FindChildByClass(Editor(), kNumberBoxClass, 1); }
HWND TestValueBox() { return FindChildByClass(Configuration(), kNumberBoxClass, 0); }

HWND ToolSwitch(HWND tool) { return FindChildByText(tool, Shown(text::TextId::ActiveBox)); }

bool FillEditor(const RouteInput& route) {
  HWND editor = Editor();
  if (!editor) return false;
  HWND source = FindChildByClass(editor, L"ComboBox", 0);
  HWND target = FindChildByClass(editor, L"ComboBox", 1);
  if (SendMessageW(source, CB_SETCURSEL, route.source - 1, 0) == CB_ERR) return false;
  if (SendMessageW(target, CB_SETCURSEL, route.target - 1, 0) == CB_ERR) return false;
  for (const auto& [index, position] : {std::pair{0, route.scale}, std::pair{1, route.offset}}) {
    HWND slider = FindChildByClass(editor, TRACKBAR_CLASSW, index);
    SendMessageW(slider, TBM_SETPOS, TRUE, position);
    SendMessageW(editor, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position),
                 reinterpret_cast<LPARAM>(slider));
  }
  // The extras' boxes, in tab order: low, high, (curve), name, count.
  const std::wstring* edits[] = {&route.low, &route.high, &route.name, &route.count};
  for (int index = 0; index < 4; ++index) {
    HWND box = FindChildByClass(editor, L"Edit", index);
    if (!box || !SetWindowTextW(box, edits[index]->c_str())) return false;
  }
  HWND curve = FindChildByClass(editor, L"ComboBox", 2);
  if (!curve || !SetWindowTextW(curve, route.curve.c_str())) return false;
  return SetChecked(FindChildByClass(editor, L"Button", 2), route.invert);
}

RouteInput EditorValues() {
  HWND editor = Editor();
  RouteInput values;
  values.source =
      static_cast<int>(SendMessageW(FindChildByClass(editor, L"ComboBox", 0), CB_GETCURSEL, 0, 0)) +
      1;
  values.target =
      static_cast<int>(SendMessageW(FindChildByClass(editor, L"ComboBox", 1), CB_GETCURSEL, 0, 0)) +
      1;
  values.scale = static_cast<int>(
      SendMessageW(FindChildByClass(editor, TRACKBAR_CLASSW, 0), TBM_GETPOS, 0, 0));
  values.offset = static_cast<int>(
      SendMessageW(FindChildByClass(editor, TRACKBAR_CLASSW, 1), TBM_GETPOS, 0, 0));
  values.invert = CheckState(FindChildByClass(editor, L"Button", 2)) == BST_CHECKED;
  std::wstring* edits[] = {&values.low, &values.high, &values.name, &values.count};
  for (int index = 0; index < 4; ++index)
    *edits[index] = WindowText(FindChildByClass(editor, L"Edit", index));
  values.curve = WindowText(FindChildByClass(editor, L"ComboBox", 2));
  return values;
}

bool AddRoute(const RouteInput& route) {
  return ClickButton(PlusButton()) && FillEditor(route) && ClickButton(EditorButton());
}

std::vector<std::wstring> ListLines() {
  std::vector<std::wstring> lines;
  HWND list = Liste();
  for (int i = 0; i < ListLineCount(list); ++i) lines.push_back(ListLineText(list, i));
  return lines;
}

}  // namespace plugin_windows
}  // namespace tandrel::test_support
