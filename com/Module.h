// The loaded DLL: its instance handle, the count of objects and locks that
// keep it loaded (DllCanUnloadNow answers from it), its path and the type
// library embedded in it.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <string>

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

// Full path of the loaded DLL, however long.
HRESULT ModulePath(std::wstring& path);

// The type library embedded in the DLL (resource 1), loaded from its file
// without registering it.
HRESULT LoadOwnTypeLibrary(ITypeLib** library);

}  // namespace tandrel::com
