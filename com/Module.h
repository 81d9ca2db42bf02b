// The loaded DLL: its instance handle and the count of objects and locks that
// keep it loaded (DllCanUnloadNow answers from it).
#pragma once

#include <windows.h>

namespace tandrel::com {

HINSTANCE ModuleInstance();
void SetModuleInstance(HINSTANCE instance);

void LockModule();
// When the count drops to zero, calls the handler set below (if any), on the
// thread of the last release.
void UnlockModule();
bool ModuleInUse();
// What the DLL does once nothing outside holds one of its objects or locks.
void SetLastUnlockHandler(void (*handler)());

// Full path of the loaded DLL (for registration and its embedded type library).
HRESULT ModulePath(wchar_t* buffer, DWORD size);

}  // namespace tandrel::com
