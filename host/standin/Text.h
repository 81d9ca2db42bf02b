// Readable text for the stand-in host's log and printout: UTF-8 conversion,
// HRESULTs with their meaning, VARIANT values and type names.
#pragma once

#include <oaidl.h>

#include <string>

namespace tandrel::host {

std::string Utf8(const wchar_t* text, size_t length);
std::string Utf8(const std::wstring& text);
std::wstring Wide(const std::string& utf8);

// "0x80040154 (class not registered)"; "0x00000000 (S_OK)".
std::string HResultText(HRESULT hr);

// "VT_I4", "VT_BSTR", "VT_I4|VT_BYREF", "VT_ERROR".
std::string VarTypeName(VARTYPE type);

// A VARIANT as a log shows it: 15, True, "text", <object>, <missing>.
// Values by reference are shown as the value they point to.
std::string VariantText(const VARIANT& value);

// "True" / "False".
inline const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace tandrel::host
