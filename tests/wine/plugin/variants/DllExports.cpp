// dmxchost-variants.dll entry points: serves the module descriptions laid
// out otherwise (StandInVariants.idl, embedded as resource 1 for their type
// information). It registers nothing: a test takes a class factory from
// DllGetClassObject and serves it under DMXCTypeLib's ModuleDescription
// class for its own process only.
#include <windows.h>

#include "StandInVariants.h"
#include "com/ClassFactory.h"
#include "com/Module.h"
#include "tests/wine/plugin/variants/RefusedDescriptions.h"
#include "tests/wine/plugin/variants/WideDescription.h"
#include "win32/HResult.h"

namespace {

using namespace tandrel;
using variants::WideDescription;

// Hands out a fresh WideDescription of the given kind.
template <WideDescription::Messages messages, WideDescription::TypeInfo typeInfo,
          WideDescription::Identity identity = WideDescription::Identity::kHosts>
HRESULT CreateWide(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  WideDescription* object = WideDescription::Create(messages, typeInfo, identity);
  if (!object) return E_OUTOFMEMORY;
  const HRESULT hr = object->QueryInterface(iid, out);
  object->Release();
  return hr;
}

const com::CreatableClass kClasses[] = {
    {&CLSID_WideModuleDescription,
     &CreateWide<WideDescription::Messages::kWide, WideDescription::TypeInfo::kOffered>},
    {&CLSID_UntypedModuleDescription,
     &CreateWide<WideDescription::Messages::kWide, WideDescription::TypeInfo::kHidden>},
    {&CLSID_KeyedModuleDescription,
     &CreateWide<WideDescription::Messages::kKeyed, WideDescription::TypeInfo::kOffered>},
    {&CLSID_ForeignModuleDescription,
     &CreateWide<WideDescription::Messages::kWide, WideDescription::TypeInfo::kOffered,
                 WideDescription::Identity::kForeign>},
    {&CLSID_ShortModuleDescription, &com::CreateAndQuery<variants::ShortDescription>},
    {&CLSID_ReadOnlyAuthorModuleDescription,
     &com::CreateAndQuery<variants::ReadOnlyAuthorDescription>},
    {&CLSID_MistypedModuleDescription, &com::CreateAndQuery<variants::MistypedDescription>},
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

// How many calls reached a member where a refused description differs.
extern "C" LONG WINAPI RefusedCallsMade() { return variants::RefusedCallsMade(); }
