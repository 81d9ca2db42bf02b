// tandrel.dll's entry points: the four standard exports of an in-process COM
// server and DllMain.
#include <windows.h>

#include "com/ClassFactory.h"
#include "com/Module.h"
#include "com/Registration.h"
#include "com/TypeInfo.h"
#include "plugin/Session.h"
#include "plugin/clsDMXCPlugIn.h"
#include "tandrel.h"
#include "win32/HResult.h"

namespace {

using namespace tandrel;

// A plug-in object, made with the session (itself made with the first one).
HRESULT CreatePlugIn(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  plugin::Session* session = plugin::Session::Get();
  if (!session) return E_OUTOFMEMORY;
  return com::CreateAndQuery<plugin::clsDMXCPlugIn>(iid, out, *session);
}

const com::CreatableClass kClasses[] = {
    {&CLSID_clsDMXCPlugIn, &CreatePlugIn},
};

const com::ClassRegistration kRegistration{&CLSID_clsDMXCPlugIn,     L"tandrel.clsDMXCPlugIn",
                                           L"tandrel.clsDMXCPlugIn", L"Apartment",
                                           &LIBID_tandrel,           L"1.0"};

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
  return win32::Guard(
      [&] { return com::GetClassObject(kClasses, std::size(kClasses), clsid, iid, out); });
}

// The library may go once nothing outside holds one of its objects (the
// plug-in object, the tool object, a class factory or a lock). Its session
// ends here first: the windows are closed, so none outlives the code behind
// it, and the host's service object is let go.
extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() {
  return win32::Guard([]() -> HRESULT {
    if (com::ModuleInUse()) return S_FALSE;
    return plugin::Session::EndIfIdle() ? S_OK : S_FALSE;
  });
}

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() {
  return win32::Guard([]() -> HRESULT {
    TANDREL_RETURN_IF_FAILED(com::RegisterOwnTypeLibrary());
    return com::RegisterClassKeys(kRegistration);
  });
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() {
  return win32::Guard([]() -> HRESULT {
    const HRESULT classHr = com::UnregisterClassKeys(kRegistration);
    const HRESULT libraryHr = com::UnregisterOwnTypeLibrary();
    return FAILED(classHr) ? classHr : libraryHr;
  });
}
