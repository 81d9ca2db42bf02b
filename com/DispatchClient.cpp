// Late-bound calls on a foreign object: member ids kept per object, each call
// checked against the object's type information where it offers some.
#include "com/DispatchClient.h"

#include <atomic>
#include <utility>

#include "com/MemberCheck.h"
#include "com/Variant.h"
#include "win32/HResult.h"

namespace tandrel::com {
namespace {

bool IsObject(const VARIANT& v) { return V_VT(&v) == VT_DISPATCH || V_VT(&v) == VT_UNKNOWN; }

// Whether name (null-terminated) is known, compared in place: this runs twice
// on every report.
bool SameName(const std::wstring& known, const wchar_t* name) {
  size_t i = 0;
  for (; i < known.size(); ++i) {
    if (known[i] != name[i]) return false;
  }
  return name[i] == L'\0';
}

// The callee's own failure code from what its DISP_E_EXCEPTION says, which is
// more telling than "an exception"; frees the texts.
[[gnu::noinline]] HRESULT CalleeFailure(EXCEPINFO& exception) {
  if (exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
  const HRESULT hr = FAILED(exception.scode) ? exception.scode : DISP_E_EXCEPTION;
  SysFreeString(exception.bstrSource);
  SysFreeString(exception.bstrDescription);
  SysFreeString(exception.bstrHelpFile);
  return hr;
}

// Invokes id with params and turns DISP_E_EXCEPTION into the callee's code.
// Inline: it runs twice on every report.
inline HRESULT InvokeWith(IDispatch* object, DISPID id, WORD flags, DISPPARAMS& params,
                          VARIANT* result) {
  EXCEPINFO exception{};
  UINT badArgument = 0;
  const HRESULT hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result,
                                    &exception, &badArgument);
  return hr == DISP_E_EXCEPTION ? CalleeFailure(exception) : hr;
}

}  // namespace

void DispatchClient::Rebind(IDispatch* object) {
  // A number no other binding of any client had.
  static std::atomic<uint64_t> bindings{0};
  // The object before goes last, once this client is whole again: releasing
  // it may call back into its caller.
  win32::ComPtr<IDispatch> previous = std::exchange(object_, win32::ComPtr<IDispatch>(object));
  win32::ComPtr<ITypeInfo> previousInfo = std::exchange(info_, nullptr);
  binding_ = ++bindings;
  infoKnown_ = false;
  ids_.clear();
  checked_.clear();
}

HRESULT DispatchClient::Id(const wchar_t* name, DISPID* id) {
  TANDREL_RETURN_IF_NULL(id, E_POINTER);
  *id = DISPID_UNKNOWN;
  TANDREL_RETURN_IF_NULL(name, E_POINTER);
  TANDREL_RETURN_IF_NULL(object_, E_UNEXPECTED);
  for (const KnownId& known : ids_) {
    if (SameName(known.name, name)) {
      *id = known.id;
      return S_OK;
    }
  }
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  DISPID found = DISPID_UNKNOWN;
  const HRESULT hr = object_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &found);
  if (FAILED(hr)) {
    *id = found;  // what the object says for a name it does not know
    return hr;
  }
  return win32::Guard([&]() -> HRESULT {
    ids_.push_back({name, found});
    *id = found;
    return S_OK;
  });
}

HRESULT DispatchClient::TypeInfo(ITypeInfo** info) {
  if (!infoKnown_) {
    TANDREL_RETURN_IF_FAILED(DispatchTypeInfo(object_.get(), info_.put()));
    infoKnown_ = true;
  }
  *info = info_.get();
  return S_OK;
}

bool DispatchClient::WasChecked(DISPID id, INVOKEKIND kind, bool objectResult, const VARIANT* args,
                                unsigned argCount) const {
  for (const CheckedCall& call : checked_) {
    if (call.id != id || call.kind != kind || call.objectResult != objectResult ||
        call.argCount != argCount) {
      continue;
    }
    bool same = true;
    for (unsigned i = 0; i < argCount && same; ++i) same = call.types[i] == V_VT(&args[i]);
    if (same) return true;
  }
  return false;
}

HRESULT DispatchClient::Resolve(const wchar_t* name, INVOKEKIND kind, const VARIANT* args,
                                unsigned argCount, bool objectResult, DISPID* id,
                                bool* repeatable) {
  if (repeatable) *repeatable = false;
  TANDREL_RETURN_IF_NULL(args || argCount == 0, E_POINTER);
  if (argCount > kMaxDispatchArgs) return E_INVALIDARG;
  TANDREL_RETURN_IF_FAILED(Id(name, id));
  ITypeInfo* info = nullptr;
  TANDREL_RETURN_IF_FAILED(TypeInfo(&info));
  if (!info || WasChecked(*id, kind, objectResult, args, argCount)) {
    if (repeatable) *repeatable = true;
    return S_OK;
  }
  bool converts = false;
  TANDREL_RETURN_IF_FAILED(CheckCall(info, *id, name, kind, args, argCount, &converts));
  if (objectResult) TANDREL_RETURN_IF_FAILED(CheckObjectResult(info, *id, name, kind));
  if (converts) return S_OK;
  if (repeatable) *repeatable = true;
  return win32::Guard([&]() -> HRESULT {
    CheckedCall call{*id, kind, objectResult, argCount, {}};
    for (unsigned i = 0; i < argCount; ++i) call.types[i] = V_VT(&args[i]);
    checked_.push_back(call);
    return S_OK;
  });
}

HRESULT DispatchClient::Invoke(DISPID id, WORD flags, const VARIANT* args, unsigned argCount,
                               VARIANT* result) {
  TANDREL_RETURN_IF_NULL(object_, E_UNEXPECTED);
  TANDREL_RETURN_IF_NULL(args || argCount == 0, E_POINTER);
  if (argCount > kMaxDispatchArgs) return E_INVALIDARG;
  if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
    if (argCount != 1) return E_INVALIDARG;
    VARIANT argument = args[0];  // a shallow copy: Invoke does not own or change it
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&argument, &named, 1, 1};
    return InvokeWith(object_.get(), id, flags, params, nullptr);
  }
  // DISPPARAMS holds the arguments last first.
  VARIANT reversed[kMaxDispatchArgs];
  for (unsigned i = 0; i < argCount; ++i) reversed[argCount - 1 - i] = args[i];
  DISPPARAMS params{argCount ? reversed : nullptr, nullptr, argCount, 0};
  return InvokeWith(object_.get(), id, flags, params, result);
}

HRESULT DispatchClient::Get(const wchar_t* name, VARIANT* result) {
  TANDREL_RETURN_IF_NULL(result, E_POINTER);
  DISPID id = 0;
  TANDREL_RETURN_IF_FAILED(Resolve(name, INVOKE_PROPERTYGET, nullptr, 0, false, &id));
  return Invoke(id, DISPATCH_PROPERTYGET, nullptr, 0, result);
}

HRESULT DispatchClient::Remember(Member& member, INVOKEKIND kind, const VARIANT* args,
                                 unsigned argCount) {
  member.binding_ = 0;
  bool repeatable = false;
  TANDREL_RETURN_IF_FAILED(Resolve(member.name_, kind, args, argCount, kind == INVOKE_PROPERTYGET,
                                   &member.id_, &repeatable));
  if (!repeatable) return S_OK;  // checked again at its next call
  member.kind_ = kind;
  member.argCount_ = argCount;
  for (unsigned i = 0; i < argCount; ++i) member.types_[i] = V_VT(&args[i]);
  member.binding_ = binding_;
  return S_OK;
}

HRESULT DispatchClient::GetObjectProperty(const wchar_t* name, IDispatch** result) {
  TANDREL_RETURN_IF_NULL(result, E_POINTER);
  *result = nullptr;
  DISPID id = 0;
  TANDREL_RETURN_IF_FAILED(Resolve(name, INVOKE_PROPERTYGET, nullptr, 0, true, &id));
  return ReadObject(id, result);
}

HRESULT DispatchClient::GetObjectProperty(Member& member, IDispatch** result) {
  TANDREL_RETURN_IF_NULL(result, E_POINTER);
  *result = nullptr;
  if (!member.Remembers(binding_, INVOKE_PROPERTYGET, nullptr, 0)) {
    TANDREL_RETURN_IF_FAILED(Remember(member, INVOKE_PROPERTYGET, nullptr, 0));
  }
  return ReadObject(member.id_, result);
}

HRESULT DispatchClient::ReadObject(DISPID id, IDispatch** result) {
  TANDREL_RETURN_IF_NULL(object_, E_UNEXPECTED);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  Variant value;
  TANDREL_RETURN_IF_FAILED(InvokeWith(object_.get(), id, DISPATCH_PROPERTYGET, none, value.get()));
  // The reference the property handed out becomes the caller's: this runs
  // on every report, so no extra AddRef and Release.
  if (IDispatch* object = value.DetachDispatch()) {
    *result = object;
    return S_OK;
  }
  if (value.type() == VT_UNKNOWN && V_UNKNOWN(value.get())) {
    return V_UNKNOWN(value.get())->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(result));
  }
  return DISP_E_TYPEMISMATCH;
}

HRESULT DispatchClient::Put(const wchar_t* name, const VARIANT& value) {
  DISPID id = 0;
  TANDREL_RETURN_IF_FAILED(Id(name, &id));
  ITypeInfo* info = nullptr;
  TANDREL_RETURN_IF_FAILED(TypeInfo(&info));
  if (!info) {
    // Nothing says how the object takes an object: by reference as an
    // object property is usually assigned, else by value.
    if (IsObject(value)) {
      const HRESULT hr = Invoke(id, DISPATCH_PROPERTYPUTREF, &value, 1, nullptr);
      if (hr != DISP_E_MEMBERNOTFOUND) return hr;
    }
    return Invoke(id, DISPATCH_PROPERTYPUT, &value, 1, nullptr);
  }
  const bool byReference = IsObject(value) && DeclaresMember(info, id, INVOKE_PROPERTYPUTREF);
  TANDREL_RETURN_IF_FAILED(Resolve(name, byReference ? INVOKE_PROPERTYPUTREF : INVOKE_PROPERTYPUT,
                                   &value, 1, false, &id));
  return Invoke(id, byReference ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT, &value, 1,
                nullptr);
}

HRESULT DispatchClient::Call(const wchar_t* name, const VARIANT* args, unsigned argCount,
                             VARIANT* result) {
  DISPID id = 0;
  TANDREL_RETURN_IF_FAILED(Resolve(name, INVOKE_FUNC, args, argCount, false, &id));
  return Invoke(id, DISPATCH_METHOD, args, argCount, result);
}

HRESULT DispatchClient::Call(const wchar_t* name, std::initializer_list<VARIANT> args,
                             VARIANT* result) {
  return Call(name, args.begin(), static_cast<unsigned>(args.size()), result);
}

}  // namespace tandrel::com
