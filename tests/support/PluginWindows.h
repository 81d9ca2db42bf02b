// PluginWindows: the plug-in's configuration window and route editor as a
// user sees them: found by caption, their controls by kind and order, and
// the steps a user takes (press plus, choose channels, move sliders, press
// Add, press OK; tick the tool window's switch). Used by the host program's
// headless run and by the Wine tests. Captions and buttons are found by the
// table's text in the language in use (text::UseLanguage): the driver sets it
// to the one the plug-in speaks.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "text/Texts.h"

namespace tandrel::test_support {

struct RouteInput {
  int source = 1;
  int target = 1;
  int scale = 100;
  int offset = 0;
  bool invert = false;
  // The route's extras as the editor's boxes take them.
  std::wstring low = L"0";
  std::wstring high = L"255";
  std::wstring curve = L"linear";
  std::wstring name{};
  std::wstring count = L"1";
};

// Parses "SOURCE:TARGET[:SCALE[:OFFSET[:inv]]]", e.g. "5:9:50:-10:inv".
bool ParseRouteInput(const std::wstring& text, RouteInput& route);

namespace plugin_windows {

// The language the plug-in chooses when it loads now, read as it reads it
// (the user's setting, else the Windows UI language): what a driver passes
// to text::UseLanguage.
text::Language PluginLanguageNow();

HWND Configuration();  // caption ConfigurationCaption
HWND Editor();         // caption EditorCaption
HWND Liste();
HWND ConfButton(const wchar_t* text);
HWND ConfButton(text::TextId id);
HWND PlusButton();  // the picture buttons come right after "OK" and "Help"
HWND MinusButton();
HWND EditorButton();  // AddButton or ModifyButton
// The number boxes beside the sliders: the editor's scale and offset boxes,
// the configuration window's test level. They are controls of the plug-in's
// own class kNumberBoxClass, so the "Edit" controls keep their order.
inline constexpr wchar_t kNumberBoxClass[] = L"tandrel.NumberBox";
HWND ScaleBox();
HWND OffsetBox();
HWND TestValueBox();
HWND ToolSwitch(HWND tool);

// Sets the open editor's channel lists, sliders (each telling the editor it
// moved, as a drag does, so its number box follows), invert box and the
// boxes of the extras (low, high, curve, name, count).
bool FillEditor(const RouteInput& route);
// The editor's controls as they stand.
RouteInput EditorValues();
// Plus button, the editor's controls, then its Add button.
bool AddRoute(const RouteInput& route);
std::vector<std::wstring> ListLines();

}  // namespace plugin_windows
}  // namespace tandrel::test_support
