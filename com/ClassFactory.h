// ClassFactory: the one class factory of a DLL, serving a table of creatable
// classes. DllGetClassObject looks the class up and hands out a factory.
#pragma once

#include <objbase.h>

namespace tandrel::com {

// Creates a new object and queries it for iid.
using CreateFunction = HRESULT (*)(REFIID iid, void** out);

struct CreatableClass {
  const CLSID* clsid;
  CreateFunction create;
};

// The body of DllGetClassObject over the DLL's table of classes.
HRESULT GetClassObject(const CreatableClass* classes, size_t count, REFCLSID clsid, REFIID iid,
                       void** out);

// Creates T (a ComObject) from args and queries it for iid, dropping the
// creation reference: the usual body of a CreateFunction.
template <class T, class... Args>
HRESULT CreateAndQuery(REFIID iid, void** out, Args&&... args) {
  if (!out) return E_POINTER;
  *out = nullptr;
  T* object = T::Create(static_cast<Args&&>(args)...);
  if (!object) return E_OUTOFMEMORY;
  const HRESULT hr = object->QueryInterface(iid, out);
  object->Release();
  return hr;
}

}  // namespace tandrel::com
