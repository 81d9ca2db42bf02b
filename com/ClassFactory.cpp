// The generic class factory behind DllGetClassObject.
#include "com/ClassFactory.h"

#include "com/ComObject.h"
#include "win32/HResult.h"

namespace tandrel::com {
namespace {

// Finds a requested CLSID in a table and hands out a factory that holds just that entry's creation
// function. CreateInstance forwards to this function. The factory is itself a ComObject, so it
// locks the module while it lives, and LockServer adds or drops a lock tied to no object.
class ClassFactory final : public ComObject<ClassFactory, IClassFactory> {
 public:
  explicit ClassFactory(CreateFunction create) : create_(create) {}

  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return win32::Guard([&] { return create_(iid, out); });
  }

  STDMETHODIMP LockServer(BOOL lock) override {
    if (lock) {
      LockModule();
    } else {
      UnlockModule();
    }
    return S_OK;
  }

 private:
  CreateFunction create_;
};

}  // namespace

HRESULT GetClassObject(const CreatableClass* classes, size_t count, REFCLSID clsid, REFIID iid,
                       void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  for (size_t i = 0; i < count; ++i) {
    if (*classes[i].clsid != clsid) continue;
    ClassFactory* factory = ClassFactory::Create(classes[i].create);
    if (!factory) return E_OUTOFMEMORY;
    const HRESULT hr = factory->QueryInterface(iid, out);
    // Drops the creation reference: after a successful query the count goes 2 to 1, after a failed
    // one 1 to 0, which deletes the factory.
    factory->Release();
    return hr;
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

}  // namespace tandrel::com
