// ComObject: reference counting and QueryInterface for the plug-in's COM
// classes. An object locks the module for its lifetime, so DllCanUnloadNow
// answers false while any object lives.
//
//   class Thing final : public ComObject<Thing, DualDispatch<IFoo>, IBar> { ... };
//
// Each base is an interface or a DualDispatch<I> (which names I as Interface).
// QueryInterface answers IUnknown, IDispatch (through the first base, when it
// is a dispatch interface) and the
// interface of each base.
#pragma once

#include <objbase.h>

#include <atomic>
#include <new>
#include <type_traits>

#include "com/Module.h"

namespace tandrel::com {

// The COM interface a base class stands for.
template <class Base, class = void>
struct InterfaceOf {
  using type = Base;
};
template <class Base>
struct InterfaceOf<Base, std::void_t<typename Base::Interface>> {
  using type = typename Base::Interface;
};

template <class Derived, class First, class... Rest>
class ComObject : public First, public Rest... {
 public:
  ComObject() { LockModule(); }
  virtual ~ComObject() { UnlockModule(); }
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  // Creates an object with one reference held by the caller, or null.
  template <class... Args>
  static Derived* Create(Args&&... args) noexcept {
    try {
      return new Derived(static_cast<Args&&>(args)...);
    } catch (...) {
      return nullptr;
    }
  }

  STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    using FirstInterface = typename InterfaceOf<First>::type;
    constexpr bool kIsDispatch = std::is_base_of_v<IDispatch, FirstInterface>;
    if (iid == IID_IUnknown || (kIsDispatch && iid == IID_IDispatch) ||
        iid == __uuidof(FirstInterface)) {
      *out = static_cast<FirstInterface*>(this);
    } else {
      static_cast<void>((TryInterface<Rest>(iid, out) || ...));
    }
    if (!*out) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(++refs_); }
  STDMETHODIMP_(ULONG) Release() override {
    const long left = --refs_;
    if (left == 0) delete static_cast<Derived*>(this);
    return static_cast<ULONG>(left);
  }

 private:
  template <class Base>
  bool TryInterface(REFIID iid, void** out) {
    using I = typename InterfaceOf<Base>::type;
    if (iid != __uuidof(I)) return false;
    *out = static_cast<I*>(this);
    return true;
  }

  std::atomic<long> refs_{1};
};

}  // namespace tandrel::com
