// Late-bound calls on a foreign object, checked against its type information.
#include "CheckedDispatch.h"

#include "HResult.h"
#include "LateBound.h"
#include "MemberCheck.h"
#include "Variant.h"

namespace tandrel::com {
namespace {

// Binds to one object and reads, assigns or calls its members by name. Open has to succeed first,
// because it fills the object and type information that the other methods share. Property reads
// and method calls pass through Resolve, which turns the name into a checked DISPID, and then
// invoke that DISPID. Put looks the name up itself, since it must pick the kind of assignment
// before it can check it.
bool IsObject(const VARIANT& v) { return V_VT(&v) == VT_DISPATCH || V_VT(&v) == VT_UNKNOWN; }

}  // namespace

HRESULT CheckedDispatch::Open(IDispatch* object) {
  TANDREL_RETURN_IF_NULL(object, E_POINTER);
  win32::ComPtr<ITypeInfo> info;
  // Fetched into a local, so a failure leaves the object and type information of an earlier Open
  // in place as a matching pair.
  TANDREL_RETURN_IF_FAILED(DispatchTypeInfo(object, info.put()));
  object_ = win32::ComPtr<IDispatch>(object);
  info_ = info;
  return S_OK;
}

HRESULT CheckedDispatch::Resolve(const wchar_t* name, INVOKEKIND kind, const VARIANT* args,
                                 unsigned argCount, DISPID* id) const {
  TANDREL_RETURN_IF_NULL(object_, E_UNEXPECTED);
  TANDREL_RETURN_IF_FAILED(GetDispId(object_.get(), name, id));
  if (!info_) return S_OK;
  return CheckCall(info_.get(), *id, name, kind, args, argCount);
}

HRESULT CheckedDispatch::Put(const wchar_t* name, const VARIANT& value) {
  TANDREL_RETURN_IF_NULL(object_, E_UNEXPECTED);
  DISPID id = 0;
  TANDREL_RETURN_IF_FAILED(GetDispId(object_.get(), name, &id));
  if (!info_) {
    // Nothing says how the object takes an object: by reference as an
    // object property is usually assigned, else by value.
    if (IsObject(value)) {
      const HRESULT hr = PutDispId(object_.get(), id, DISPATCH_PROPERTYPUTREF, value);
      // Only this code leads to a second attempt; any other failure is final, so a setter that ran
      // and failed is not run again by value.
      if (hr != DISP_E_MEMBERNOTFOUND) return hr;
    }
    return PutDispId(object_.get(), id, DISPATCH_PROPERTYPUT, value);
  }
  // Decided once, so the kind checked is the kind invoked: a VT_I4 value always goes by value.
  const bool byReference =
      IsObject(value) && DeclaresMember(info_.get(), id, INVOKE_PROPERTYPUTREF);
  TANDREL_RETURN_IF_FAILED(CheckCall(info_.get(), id, name,
                                     byReference ? INVOKE_PROPERTYPUTREF : INVOKE_PROPERTYPUT,
                                     &value, 1));
  return PutDispId(object_.get(), id,
                   byReference ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT, value);
}

HRESULT CheckedDispatch::GetObjectProperty(const wchar_t* name, IDispatch** result) {
  TANDREL_RETURN_IF_NULL(result, E_POINTER);
  *result = nullptr;
  DISPID id = 0;
  TANDREL_RETURN_IF_FAILED(Resolve(name, INVOKE_PROPERTYGET, nullptr, 0, &id));
  if (info_) {
    TANDREL_RETURN_IF_FAILED(CheckObjectResult(info_.get(), id, name, INVOKE_PROPERTYGET));
  }
  Variant value;
  TANDREL_RETURN_IF_FAILED(
      InvokeDispId(object_.get(), id, DISPATCH_PROPERTYGET, nullptr, 0, value.get()));
  // A VT_DISPATCH value may still hold null. V_UNKNOWN reads both kinds, as they share the union's
  // storage and IDispatch derives from IUnknown.
  if (!IsObject(*value.get()) || !V_UNKNOWN(value.get())) return DISP_E_TYPEMISMATCH;
  return V_UNKNOWN(value.get())->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(result));
}

HRESULT CheckedDispatch::Call(const wchar_t* name, std::initializer_list<VARIANT> args,
                              VARIANT* result) {
  const auto count = static_cast<unsigned>(args.size());
  DISPID id = 0;
  TANDREL_RETURN_IF_FAILED(Resolve(name, INVOKE_FUNC, args.begin(), count, &id));
  return InvokeDispId(object_.get(), id, DISPATCH_METHOD, args.begin(), count, result);
}

}  // namespace tandrel::com
