// tandrel.dll's entry points: the four standard exports of an in-process COM
// server and DllMain.
#include <windows.h>

#include "ClassFactory.h"
#include "HResult.h"
#include "HostServicesClient.h"
#include "Module.h"
#include "Registration.h"
#include "TandrelCode.h"
#include "TandrelForm.h"
#include "TypeInfo.h"
#include "clsDMXCPlugIn.h"
#include "tandrel.h"

namespace {

using namespace tandrel;

const com::CreatableClass kClasses[] = {
    {&CLSID_clsDMXCPlugIn, &com::CreateAndQuery<plugin::clsDMXCPlugIn>},
};

const com::ClassRegistration kRegistration{
    &CLSID_clsDMXCPlugIn, L"tandrel.clsDMXCPlugIn", L"tandrel.clsDMXCPlugIn", L"Apartment",
    &LIBID_tandrel,       L"1.0"};

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    com::SetModuleInstance(instance);
    com::SetFallbackTypeLibrary({&LIBID_DMXCTypeLib, 2, 2});
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
  return com::Guard([&] {
    return com::GetClassObject(kClasses, std::size(kClasses), clsid, iid, out);
  });
}

// The library may go once nothing outside holds one of its objects. The
// windows are kept by the library itself; when the tool window is the only
// object left, they are all closed here first, so no window outlives the code
// behind it.
extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() {
  return com::Guard([]() -> HRESULT {
    const long ownObjects = ui::TandrelForm::Existing() ? 1 : 0;
    if (com::ModuleLockCount() != ownObjects) return S_FALSE;
    if (!ui::CloseWindowsIfIdle()) return S_FALSE;
    if (com::ModuleInUse()) return S_FALSE;
    host::ReleaseHostServices();
    return S_OK;
  });
}

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() {
  return com::Guard([]() -> HRESULT {
    TANDREL_RETURN_IF_FAILED(com::RegisterOwnTypeLibrary());
    return com::RegisterClassKeys(kRegistration);
  });
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() {
  return com::Guard([]() -> HRESULT {
    const HRESULT classHr = com::UnregisterClassKeys(kRegistration);
    const HRESULT libraryHr = com::UnregisterOwnTypeLibrary();
    return FAILED(classHr) ? classHr : libraryHr;
  });
}
