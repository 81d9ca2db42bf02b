// The plug-in's message box: the text alone, one OK button, no icon, the
// caption "tandrel"; modal to owner (which may be null or hidden).
#pragma once

#include <windows.h>

#include <string>

namespace tandrel::ui {

void ShowUserMessage(HWND owner, const std::u16string& text);

// Text of the plug-in's core (UTF-16) as a Windows wide string.
inline const wchar_t* Wide(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

}  // namespace tandrel::ui
