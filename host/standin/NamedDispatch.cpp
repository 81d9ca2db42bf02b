// IDispatch by a fixed table of names, for the stand-in host's service objects.
#include "host/standin/NamedDispatch.h"

#include "host/standin/Text.h"
#include "win32/HResult.h"

namespace tandrel::host {
namespace {

// No member takes more arguments than this.
constexpr UINT kMaxArgs = 8;

// Tests the facility field, so the whole DISP_E_ family is matched at once: DISP_E_TYPEMISMATCH is
// 0x80020005, facility 2, and passes, while E_OUTOFMEMORY is 0x8007000E, facility 7, and does not.
bool IsProtocolError(HRESULT hr) { return HRESULT_FACILITY(hr) == FACILITY_DISPATCH; }

}  // namespace

// Keeps the name and the table by pointer without copying them, so both must outlive the object;
// string literals and constexpr tables do.
void NamedDispatch::Bind(std::shared_ptr<HostState> state, const wchar_t* objectName,
                         std::span<const DispatchMember> members) {
  state_ = std::move(state);
  objectName_ = objectName;
  members_ = members;
}

STDMETHODIMP NamedDispatch::GetTypeInfoCount(UINT* count) {
  TANDREL_RETURN_IF_NULL(count, E_POINTER);
  *count = 0;
  return S_OK;
}

STDMETHODIMP NamedDispatch::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  TANDREL_RETURN_IF_NULL(info, E_POINTER);
  *info = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP NamedDispatch::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) {
  if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  // Counted before the names are looked at, so empty and failing lookups count too.
  State().CountNameLookup(objectName_);
  if (count == 0) return S_OK;
  TANDREL_RETURN_IF_NULL(names, E_POINTER);
  TANDREL_RETURN_IF_NULL(ids, E_POINTER);
  // Fills the whole array first so that each failing return below leaves defined ids. Asking for
  // "SetChannel" plus one argument name gives the member's id, then DISPID_UNKNOWN, with
  // DISP_E_UNKNOWNNAME.
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  if (!names[0]) return DISP_E_UNKNOWNNAME;
  for (const DispatchMember& member : members_) {
    if (CompareStringOrdinal(names[0], -1, member.name, -1, TRUE) == CSTR_EQUAL) {
      ids[0] = member.id;
      // The members take no named arguments.
      return count > 1 ? DISP_E_UNKNOWNNAME : S_OK;
    }
  }
  return DISP_E_UNKNOWNNAME;
}

STDMETHODIMP NamedDispatch::Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* exception, UINT* badArgument) {
  if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  if (!MemberName(id)) return DISP_E_MEMBERNOTFOUND;
  // The only named argument is the value of a property put.
  const bool isPut = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  if (params && params->cNamedArgs > 0 &&
      !(isPut && params->cNamedArgs == 1 && params->rgdispidNamedArgs &&
        params->rgdispidNamedArgs[0] == DISPID_PROPERTYPUT)) {
    return DISP_E_NONAMEDARGS;
  }
  const UINT argCount = params ? params->cArgs : 0;
  if (argCount > 0 && !params->rgvarg) return E_INVALIDARG;
  if (argCount > kMaxArgs) return DISP_E_BADPARAMCOUNT;

  HRESULT hr = win32::Guard([&]() -> HRESULT {
    // DISPPARAMS holds the arguments last first. Shallow copies: the caller
    // keeps owning them.
    VARIANT natural[kMaxArgs];
    // For a call (3, 7, True) rgvarg is {True, 7, 3}, and natural becomes {3, 7, True}.
    for (UINT i = 0; i < argCount; ++i) natural[i] = params->rgvarg[argCount - 1 - i];
    const std::span<const VARIANT> args(natural, argCount);
    VARIANT scratch;
    VariantInit(&scratch);
    VARIANT* out = result ? result : &scratch;
    VariantInit(out);
    UINT bad = 0;
    const HRESULT callHr = Call(id, flags, args, out, &bad);
    // Frees the string or object a member returned when the caller passed no result; otherwise
    // scratch is still empty and this does nothing.
    VariantClear(&scratch);
    // Call reports the position in natural order, while the caller expects an index into rgvarg:
    // with three arguments, a bad first one (0) becomes 2.
    if (callHr == DISP_E_TYPEMISMATCH && badArgument) *badArgument = argCount - 1 - bad;
    return callHr;
  });
  if (SUCCEEDED(hr) || IsProtocolError(hr)) return hr;
  // Without an EXCEPINFO to fill, the member's own code is returned even in the Exception style.
  if (State().failureStyle == FailureStyle::Exception && exception) {
    *exception = EXCEPINFO{};
    exception->scode = hr;
    exception->bstrSource = SysAllocString(L"standin-host");
    const std::wstring description = Wide("failure of " + HResultText(hr));
    exception->bstrDescription = SysAllocString(description.c_str());
    return DISP_E_EXCEPTION;
  }
  return hr;
}

// Returns null for an id outside the table. Invoke relies on that to turn unknown ids away, so
// Call only ever sees ids from the table.
const wchar_t* NamedDispatch::MemberName(DISPID id) const {
  for (const DispatchMember& member : members_) {
    if (member.id == id) return member.name;
  }
  return nullptr;
}

// Asks for the injected failure before looking at the log, so injection also works while nothing
// is recorded. The root object's empty name gets no dot: the lines read "Project" but
// "MyStream.UserInteraction()".
HRESULT NamedDispatch::Enter(DISPID id, const std::string& argsText) {
  const wchar_t* member = MemberName(id);
  const HRESULT injected = State().InjectedFailure(objectName_, member);
  CallLog& log = State().Log();
  if (!log.Recording()) return injected;
  std::string line = Utf8(std::wstring(objectName_));
  if (!line.empty()) line += '.';
  line += Utf8(std::wstring(member));
  // Copied before the arguments are added, so the failure line names just the member.
  const std::string call = line;
  line += argsText;
  log.Add(line);
  if (FAILED(injected)) log.Add(call + " failed: " + HResultText(injected) + " (injected)");
  return injected;
}

}  // namespace tandrel::host
