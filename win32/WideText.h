// The plug-in's core keeps text as UTF-16 (char16_t); Windows takes and
// gives the same UTF-16 code units as wchar_t. These views pass text between
// the two without copying; every such cast in the Windows code goes through
// here.
#pragma once

#include <string>
#include <string_view>

namespace tandrel::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "wchar_t is UTF-16 on Windows");

inline const wchar_t* Wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }
inline wchar_t* Wide(char16_t* text) { return reinterpret_cast<wchar_t*>(text); }
// Null-terminated, as long as text lives.
inline const wchar_t* Wide(const std::u16string& text) { return Wide(text.c_str()); }
inline std::wstring_view Wide(std::u16string_view text) { return {Wide(text.data()), text.size()}; }

inline const char16_t* Utf16(const wchar_t* text) {
  return reinterpret_cast<const char16_t*>(text);
}
inline std::u16string_view Utf16(std::wstring_view text) {
  return {Utf16(text.data()), text.size()};
}

}  // namespace tandrel::win32
