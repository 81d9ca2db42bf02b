// Text conversions for the stand-in host's log and printout.
#include "host/standin/Text.h"

#include <windows.h>

#include <cstdio>

namespace tandrel::host {
namespace {

// Turns Windows strings, HRESULTs, VARTYPEs and VARIANTs into UTF-8 text. VariantText sits on top
// of the rest: it dereferences the value, switches on its type, and uses Utf8 for strings,
// HResultText for error values and VarTypeName where no text can be made. HResultText searches a
// constant table first and asks the system only about codes not found there. A failed conversion
// gives an empty or reduced text instead of reporting an error to the caller.
struct KnownCode {
  HRESULT hr;
  const char* meaning;
};

// Matched by exact value, ahead of the system lookup, so these codes read the same whatever text
// the system has for them.
const KnownCode kKnownCodes[] = {
    {S_OK, "S_OK"},
    {S_FALSE, "S_FALSE"},
    {E_FAIL, "E_FAIL, unspecified failure"},
    {E_UNEXPECTED, "E_UNEXPECTED"},
    {E_NOTIMPL, "E_NOTIMPL, not implemented"},
    {E_NOINTERFACE, "E_NOINTERFACE, no such interface"},
    {E_POINTER, "E_POINTER, null pointer"},
    {E_INVALIDARG, "E_INVALIDARG, invalid argument"},
    {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
    {E_ACCESSDENIED, "E_ACCESSDENIED"},
    {REGDB_E_CLASSNOTREG, "class not registered"},
    {CO_E_CLASSSTRING, "invalid class string: ProgID not registered"},
    {CO_E_NOTINITIALIZED, "CoInitialize has not been called"},
    {CLASS_E_CLASSNOTAVAILABLE, "class not available from this DLL"},
    {TYPE_E_LIBNOTREGISTERED, "type library not registered"},
    {TYPE_E_ELEMENTNOTFOUND, "element not found in type library"},
    {DISP_E_UNKNOWNNAME, "DISP_E_UNKNOWNNAME, unknown name"},
    {DISP_E_MEMBERNOTFOUND, "DISP_E_MEMBERNOTFOUND, member not found"},
    {DISP_E_BADPARAMCOUNT, "DISP_E_BADPARAMCOUNT, wrong number of arguments"},
    {DISP_E_TYPEMISMATCH, "DISP_E_TYPEMISMATCH, type mismatch"},
    {DISP_E_PARAMNOTFOUND, "DISP_E_PARAMNOTFOUND, argument not found"},
    {DISP_E_NONAMEDARGS, "DISP_E_NONAMEDARGS"},
    {DISP_E_EXCEPTION, "DISP_E_EXCEPTION, exception occurred"},
    {DISP_E_BADINDEX, "DISP_E_BADINDEX, invalid index"},
    {DISP_E_OVERFLOW, "DISP_E_OVERFLOW, out of present range"},
    {DISP_E_UNKNOWNINTERFACE, "DISP_E_UNKNOWNINTERFACE"},
};

}  // namespace

std::string Utf8(const wchar_t* text, size_t length) {
  if (!text || length == 0) return {};
  // The first call has no buffer and only measures. Because the length is passed explicitly, no
  // terminator is counted and embedded nulls survive; a single U+00E9 gives n = 2.
  const int n =
      WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) {
    WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), out.data(), n, nullptr,
                        nullptr);
  }
  return out;
}

std::string Utf8(const std::wstring& text) { return Utf8(text.data(), text.size()); }

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  // Same two passes as Utf8, counting UTF-16 units here: the two bytes of U+00E9 give n = 1, while
  // a character beyond U+FFFF gives 2.
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) {
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  }
  return out;
}

std::string HResultText(HRESULT hr) {
  // "0x", eight digits and the terminator need 11 of the 16 characters.
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(hr));
  for (const KnownCode& known : kKnownCodes) {
    if (known.hr == hr) return std::string(code) + " (" + known.meaning + ")";
  }
  wchar_t* message = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and stores its address in message, hence
  // the cast of a pointer's address. IGNORE_INSERTS is needed because no arguments are passed for
  // placeholders such as %1.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(hr), 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::string meaning;
  if (length && message) {
    meaning = Utf8(message, length);
    // System messages usually end in a period and a line break; "Some text.\r\n" is cut to "Some
    // text" so that it fits inside the parentheses on one log line.
    while (!meaning.empty() && (meaning.back() == '\n' || meaning.back() == '\r' ||
                                meaning.back() == ' ' || meaning.back() == '.')) {
      meaning.pop_back();
    }
  }
  // The buffer came from FormatMessageW, so it is released with LocalFree; meaning already holds
  // its own copy.
  if (message) LocalFree(message);
  return meaning.empty() ? std::string(code) : std::string(code) + " (" + meaning + ")";
}

std::string VarTypeName(VARTYPE type) {
  static const struct {
    VARTYPE vt;
    const char* name;
  } kNames[] = {
      {VT_EMPTY, "VT_EMPTY"},     {VT_NULL, "VT_NULL"},
      {VT_I2, "VT_I2"},           {VT_I4, "VT_I4"},
      {VT_R4, "VT_R4"},           {VT_R8, "VT_R8"},
      {VT_CY, "VT_CY"},           {VT_DATE, "VT_DATE"},
      {VT_BSTR, "VT_BSTR"},       {VT_DISPATCH, "VT_DISPATCH"},
      {VT_ERROR, "VT_ERROR"},     {VT_BOOL, "VT_BOOL"},
      {VT_VARIANT, "VT_VARIANT"}, {VT_UNKNOWN, "VT_UNKNOWN"},
      {VT_DECIMAL, "VT_DECIMAL"}, {VT_I1, "VT_I1"},
      {VT_UI1, "VT_UI1"},         {VT_UI2, "VT_UI2"},
      {VT_UI4, "VT_UI4"},         {VT_I8, "VT_I8"},
      {VT_UI8, "VT_UI8"},         {VT_INT, "VT_INT"},
      {VT_UINT, "VT_UINT"},
  };
  // Splits the base type from the flags: 0x4003 gives base 3, VT_I4, and the BYREF flag is
  // appended below, making "VT_I4|VT_BYREF".
  const VARTYPE base = type & VT_TYPEMASK;
  std::string name;
  for (const auto& known : kNames) {
    if (known.vt == base) name = known.name;
  }
  // A type outside the table still gets a distinct name, such as "VT_36" for base 36.
  if (name.empty()) name = "VT_" + std::to_string(base);
  if (type & VT_ARRAY) name += "|VT_ARRAY";
  if (type & VT_BYREF) name += "|VT_BYREF";
  return name;
}

std::string VariantText(const VARIANT& value) {
  VARIANT plain;
  VariantInit(&plain);
  // Works on a dereferenced copy that this function owns, so the caller's value stays untouched.
  // If copying fails, the original type is shown, including any VT_BYREF flag.
  if (FAILED(VariantCopyInd(&plain, const_cast<VARIANT*>(&value))))
    return "<" + VarTypeName(V_VT(&value)) + ">";
  std::string text;
  switch (V_VT(&plain)) {
    case VT_EMPTY:
      text = "<empty>";
      break;
    case VT_NULL:
      text = "<null>";
      break;
    case VT_ERROR:
      // This error code is how COM marks an omitted optional argument, so it is not shown as a
      // failure.
      text = V_ERROR(&plain) == DISP_E_PARAMNOTFOUND
                 ? "<missing>"
                 : "<error " + HResultText(V_ERROR(&plain)) + ">";
      break;
    case VT_BOOL:
      text = BoolText(V_BOOL(&plain) != VARIANT_FALSE);
      break;
    case VT_BSTR:
      // SysStringLen gives 0 for a null BSTR, which therefore prints as a pair of quotes.
      text = "\"" + Utf8(V_BSTR(&plain), SysStringLen(V_BSTR(&plain))) + "\"";
      break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
      // Both pointer types occupy the same place in the VARIANT's union, so reading it as IUnknown
      // is enough for the null test.
      text = V_UNKNOWN(&plain) ? "<object>" : "Nothing";
      break;
    default: {
      VARIANT converted;
      VariantInit(&converted);
      // Lets OLE format the remaining types, so a VT_I4 of 15 becomes 15. Those it cannot turn
      // into a string, such as arrays, show their type name instead.
      if (SUCCEEDED(VariantChangeType(&converted, &plain, 0, VT_BSTR))) {
        text = Utf8(V_BSTR(&converted), SysStringLen(V_BSTR(&converted)));
      } else {
        text = "<" + VarTypeName(V_VT(&plain)) + ">";
      }
      VariantClear(&converted);
    }
  }
  VariantClear(&plain);
  return text;
}

}  // namespace tandrel::host
