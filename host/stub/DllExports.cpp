// dmxchost.dll entry points: stands for what the lighting host installs on a
// machine, i.e. the registered DMXCTypeLib type library (embedded here as
// resource 1) and the creatable ModuleDescription class.
#include <windows.h>

#include "DMXCTypeLib.h"
#include "com/ClassFactory.h"
#include "com/Module.h"
#include "com/Registration.h"
#include "host/stub/ModuleDescription.h"
#include "win32/ComPtr.h"
#include "win32/HResult.h"

namespace {

using namespace tandrel;

const com::CreatableClass kClasses[] = {
    {&CLSID_ModuleDescription, &com::CreateAndQuery<stub::ModuleDescription>},
};

const com::ClassRegistration kModuleDescription = {
    &CLSID_ModuleDescription,
    L"DMXCTypeLib ModuleDescription (stand-in host)",
    L"DMXCTypeLib.ModuleDescription",
    L"Apartment",
    &LIBID_DMXCTypeLib,
    L"2.2",
};

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    com::SetModuleInstance(instance);
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
  return com::GetClassObject(kClasses, sizeof kClasses / sizeof kClasses[0], clsid, iid, out);
}

STDAPI DllCanUnloadNow() { return com::ModuleInUse() ? S_FALSE : S_OK; }

STDAPI DllRegisterServer() {
  TANDREL_RETURN_IF_FAILED(com::RegisterOwnTypeLibrary());
  return com::RegisterClassKeys(kModuleDescription);
}

STDAPI DllUnregisterServer() {
  const HRESULT classHr = com::UnregisterClassKeys(kModuleDescription);
  // A library that is not registered (any more) is no failure.
  HRESULT libraryHr = S_OK;
  win32::ComPtr<ITypeLib> registered;
  if (SUCCEEDED(LoadRegTypeLib(LIBID_DMXCTypeLib, 2, 2, 0, registered.put()))) {
    registered.reset();
    libraryHr = com::UnregisterOwnTypeLibrary();
  }
  return FAILED(classHr) ? classHr : libraryHr;
}
