// fake_plugin.dll: the fake plug-in as an in-process COM server
// (ProgID standin.FakePlugIn, mirroring channel 5 to 9), so the stand-in
// host program can be run end to end without the real plug-in.
#include <windows.h>

#include "com/ClassFactory.h"
#include "com/Module.h"
#include "com/Registration.h"
#include "com/TypeInfo.h"
#include "tests/wine/host/FakePlugin.h"
#include "win32/HResult.h"

namespace {

using namespace tandrel;

// {7E3F3708-B78A-4C1F-B52D-8A0ADB64AF9B}
const CLSID kFakePluginClsid = {
    0x7e3f3708, 0xb78a, 0x4c1f, {0xb5, 0x2d, 0x8a, 0x0a, 0xdb, 0x64, 0xaf, 0x9b}};

HRESULT CreateFakePlugin(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  testing::FakePlugin* plugin = testing::FakePlugin::Create();
  if (!plugin) return E_OUTOFMEMORY;
  plugin->Mirror(5, 9);
  const HRESULT hr = plugin->QueryInterface(iid, out);
  plugin->Release();
  return hr;
}

const com::CreatableClass kClasses[] = {{&kFakePluginClsid, &CreateFakePlugin}};

const com::ClassRegistration kRegistration = {
    &kFakePluginClsid,
    L"Fake DMXControl plug-in (stand-in host tests)",
    L"standin.FakePlugIn",
    L"Apartment",
    nullptr,
    nullptr,
};

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    com::SetModuleInstance(instance);
    com::SetFallbackTypeLibrary({&LIBID_DMXCTypeLib, 2, 2});
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
  return com::GetClassObject(kClasses, 1, clsid, iid, out);
}

STDAPI DllCanUnloadNow() { return com::ModuleInUse() ? S_FALSE : S_OK; }

STDAPI DllRegisterServer() { return com::RegisterClassKeys(kRegistration); }

STDAPI DllUnregisterServer() { return com::UnregisterClassKeys(kRegistration); }
