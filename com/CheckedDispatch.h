// CheckedDispatch: calls the members of an object that is not ours (the
// host's) by name through IDispatch only, never through a vtable compiled
// from our declaration of its interface. Where the object offers type
// information, each call is checked against it first (MemberCheck.h) and a
// call that does not fit fails with its HRESULT instead of being made; where
// it offers none, the object's own Invoke decides. Either way a layout that
// differs from what we expect gives a failure code, never a call into a
// wrong slot.
#pragma once

#include <oaidl.h>

#include <initializer_list>

#include "ComPtr.h"

namespace tandrel::com {

class CheckedDispatch {
 public:
  CheckedDispatch() = default;

  // Takes object (adding a reference) and its type information, if any.
  HRESULT Open(IDispatch* object);
  IDispatch* object() const { return object_.get(); }
  bool HasTypeInfo() const { return static_cast<bool>(info_); }

  // Assigns value to property name. An object goes by reference
  // (DISPATCH_PROPERTYPUTREF) where the type information declares a
  // reference assignment for the property, otherwise by value
  // (DISPATCH_PROPERTYPUT), as does everything else. Without type
  // information an object is tried by reference first and by value if the
  // object has no reference assignment for it (DISP_E_MEMBERNOTFOUND).
  HRESULT Put(const wchar_t* name, const VARIANT& value);

  // Reads property name, which must hold an object: DISP_E_TYPEMISMATCH for
  // a property declared otherwise or holding anything else, null included.
  HRESULT GetObjectProperty(const wchar_t* name, IDispatch** result);

  // Calls method name with args (first argument first). result may be null.
  HRESULT Call(const wchar_t* name, std::initializer_list<VARIANT> args, VARIANT* result);

 private:
  // The DISPID the object gives name, checked (with type information) for
  // a call of kind with args.
  HRESULT Resolve(const wchar_t* name, INVOKEKIND kind, const VARIANT* args, unsigned argCount,
                  DISPID* id) const;

  win32::ComPtr<IDispatch> object_;
  win32::ComPtr<ITypeInfo> info_;  // null: the object offers none
};

}  // namespace tandrel::com
