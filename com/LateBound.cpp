// Late-bound member look-up and invocation on IDispatch objects.
#include "LateBound.h"

#include "HResult.h"
#include "Variant.h"

namespace tandrel::com {

// Turns a member name or a DISPID into an IDispatch call. GetProperty and CallMethod resolve the
// name through GetDispId on each call and hand the id to InvokeDispId; a caller that keeps the id
// can use InvokeDispId or PutDispId directly. Those two build the DISPPARAMS on the stack and end
// in InvokeWith, which makes the call and settles its error code.
HRESULT GetDispId(IDispatch* object, const wchar_t* name, DISPID* id) {
  TANDREL_RETURN_IF_NULL(object, E_POINTER);
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  return object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, id);
}

namespace {

// Invokes id with params and turns DISP_E_EXCEPTION into the callee's code.
HRESULT InvokeWith(IDispatch* object, DISPID id, WORD flags, DISPPARAMS& params,
                   VARIANT* result) {
  // Zeroed so that the callback and the three strings are null wherever the callee leaves them
  // unset.
  EXCEPINFO exception{};
  UINT badArgument = 0;
  HRESULT hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result,
                              &exception, &badArgument);
  if (hr == DISP_E_EXCEPTION) {
    // The callee's own failure code is more telling than "an exception".
    if (exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
    // A zero or success scode leaves DISP_E_EXCEPTION standing, so a raised exception still ends
    // as a failure.
    if (FAILED(exception.scode)) hr = exception.scode;
    // The strings belong to the caller of Invoke; SysFreeString accepts null.
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
  }
  return hr;
}

}  // namespace

HRESULT InvokeDispId(IDispatch* object, DISPID id, WORD flags, const VARIANT* args,
                     unsigned argCount, VARIANT* result) {
  TANDREL_RETURN_IF_NULL(object, E_POINTER);
  // Must precede the copy below, which fills an array of fixed size.
  if (argCount > kMaxLateBoundArgs) return E_INVALIDARG;
  VARIANT reversed[kMaxLateBoundArgs];
  // With three arguments, args[0] lands in reversed[2] and args[2] in reversed[0]. The copies are
  // shallow and not cleared here, so the caller keeps ownership.
  for (unsigned i = 0; i < argCount; ++i) reversed[argCount - 1 - i] = args[i];
  DISPPARAMS params{argCount ? reversed : nullptr, nullptr, argCount, 0};
  return InvokeWith(object, id, flags, params, result);
}

HRESULT PutDispId(IDispatch* object, DISPID id, WORD flags, const VARIANT& value) {
  TANDREL_RETURN_IF_NULL(object, E_POINTER);
  // Exactly one of the two flags is accepted, not their combination.
  if (flags != DISPATCH_PROPERTYPUT && flags != DISPATCH_PROPERTYPUTREF) return E_INVALIDARG;
  VARIANT argument = value;  // a shallow copy: Invoke does not own or change it
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{&argument, &named, 1, 1};
  return InvokeWith(object, id, flags, params, nullptr);
}

HRESULT GetProperty(IDispatch* object, const wchar_t* name, VARIANT* result) {
  DISPID id = 0;
  TANDREL_RETURN_IF_FAILED(GetDispId(object, name, &id));
  return InvokeDispId(object, id, DISPATCH_PROPERTYGET, nullptr, 0, result);
}

HRESULT CallMethod(IDispatch* object, const wchar_t* name, std::initializer_list<VARIANT> args,
                   VARIANT* result) {
  DISPID id = 0;
  TANDREL_RETURN_IF_FAILED(GetDispId(object, name, &id));
  return InvokeDispId(object, id, DISPATCH_METHOD, args.begin(),
                      static_cast<unsigned>(args.size()), result);
}

HRESULT GetObjectProperty(IDispatch* object, const wchar_t* name, IDispatch** result) {
  TANDREL_RETURN_IF_NULL(result, E_POINTER);
  *result = nullptr;
  Variant value;
  TANDREL_RETURN_IF_FAILED(GetProperty(object, name, value.get()));
  if (value.type() == VT_DISPATCH && V_DISPATCH(value.get())) {
    // QueryInterface gives the caller a reference of its own, separate from the one held in value.
    return V_DISPATCH(value.get())->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(result));
  }
  if (value.type() == VT_UNKNOWN && V_UNKNOWN(value.get())) {
    return V_UNKNOWN(value.get())->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(result));
  }
  // A property holding a null object pointer ends here too.
  return E_NOINTERFACE;
}

}  // namespace tandrel::com
