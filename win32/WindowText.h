// A window's or control's whole text, as the plug-in's core keeps text.
#pragma once

#include <windows.h>

#include <string>

#include "win32/WideText.h"

namespace tandrel::win32 {

inline std::u16string WindowText(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return std::u16string(Utf16(text));
}

}  // namespace tandrel::win32
