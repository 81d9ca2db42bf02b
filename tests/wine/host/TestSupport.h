// Shared pieces of the stand-in host tests: where dmxchost.dll is, its
// registration, and VARIANT builders for late-bound calls.
#pragma once

#include <oaidl.h>

#include <string>

namespace tandrel::testing {

// The built dmxchost.dll as a Windows path (the build knows it as a Unix
// path, which Wine reaches through drive Z:).
std::wstring DmxcHostPath();

// Loads dmxchost.dll (kept loaded) and calls one of its exports
// ("DllRegisterServer", "DllUnregisterServer", "DllCanUnloadNow").
HRESULT CallDmxcHostExport(const char* name);

// VARIANTs for arguments; none of them owns anything but ByText, which the
// caller clears.
VARIANT I4(long value);
VARIANT I4Ref(long* value);
VARIANT I2(short value);
VARIANT Bool(bool value);
VARIANT ByText(const wchar_t* text);
VARIANT Missing();

// UTF-8 for test messages.
std::string Narrow(const std::wstring& text);

}  // namespace tandrel::testing
