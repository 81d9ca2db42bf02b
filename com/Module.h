// The loaded DLL: its instance handle and the count of objects and locks that
// keep it loaded (DllCanUnloadNow answers from it).
#pragma once

#include <windows.h>

namespace tandrel::com {

HINSTANCE ModuleInstance();
void SetModuleInstance(HINSTANCE instance);

void LockModule();
void UnlockModule();
bool ModuleInUse();

// Full path of the loaded DLL (for registration and its embedded type library).
HRESULT ModulePath(wchar_t* buffer, DWORD size);

}  // namespace tandrel::com
