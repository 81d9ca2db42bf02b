// Finds a member in an object's type information and checks a call against
// its declaration.
#include "com/MemberCheck.h"

#include <windows.h>

#include "com/Variant.h"
#include "win32/ComPtr.h"
#include "win32/HResult.h"

namespace tandrel::com {
namespace {

// How deep interfaces may derive from one another, and aliases and pointers
// nest, before a type is taken as malformed (a cycle would never end).
constexpr unsigned kMaxTypeDepth = 16;
// More parameters than any member a plug-in calls late-bound has; a member
// declaring more is taken as not the one meant.
constexpr unsigned kMaxCheckedParams = 32;

// One member found in a type info: its function or variable description,
// released with the type info that owns it.
class Member {
 public:
  Member() = default;
  ~Member() { Reset(); }
  Member(const Member&) = delete;
  Member& operator=(const Member&) = delete;

  void SetFunction(ITypeInfo* owner, FUNCDESC* func) {
    Reset();
    owner_ = win32::ComPtr<ITypeInfo>(owner);
    func_ = func;
  }
  void SetVariable(ITypeInfo* owner, VARDESC* var) {
    Reset();
    owner_ = win32::ComPtr<ITypeInfo>(owner);
    var_ = var;
  }
  ITypeInfo* owner() const { return owner_.get(); }
  const FUNCDESC* function() const { return func_; }
  const VARDESC* variable() const { return var_; }

 private:
  void Reset() {
    if (func_) owner_->ReleaseFuncDesc(func_);
    if (var_) owner_->ReleaseVarDesc(var_);
    func_ = nullptr;
    var_ = nullptr;
    owner_.reset();
  }

  win32::ComPtr<ITypeInfo> owner_;
  FUNCDESC* func_ = nullptr;
  VARDESC* var_ = nullptr;
};

// The counts a type's attributes give; read once, the attributes released.
struct TypeShape {
  TYPEKIND kind;
  WORD typeFlags;
  WORD functions;
  WORD variables;
  WORD bases;
};

HRESULT ReadShape(ITypeInfo* info, TypeShape& shape) {
  TYPEATTR* attr = nullptr;
  TANDREL_RETURN_IF_FAILED(info->GetTypeAttr(&attr));
  TANDREL_RETURN_IF_NULL(attr, E_UNEXPECTED);
  shape = {attr->typekind, attr->wTypeFlags, attr->cFuncs, attr->cVars, attr->cImplTypes};
  info->ReleaseTypeAttr(attr);
  return S_OK;
}

bool VariableAllows(const VARDESC& var, INVOKEKIND kind) {
  if (var.varkind != VAR_DISPATCH) return false;
  if (kind == INVOKE_PROPERTYGET) return true;
  const bool writable = (var.wVarFlags & VARFLAG_FREADONLY) == 0;
  return writable && (kind == INVOKE_PROPERTYPUT || kind == INVOKE_PROPERTYPUTREF);
}

// Searches info and the interfaces it derives from for member id with kind.
HRESULT FindMember(ITypeInfo* info, DISPID id, INVOKEKIND kind, unsigned depth, Member& found) {
  if (depth > kMaxTypeDepth) return DISP_E_MEMBERNOTFOUND;
  TypeShape shape{};
  TANDREL_RETURN_IF_FAILED(ReadShape(info, shape));
  for (UINT i = 0; i < shape.functions; ++i) {
    FUNCDESC* func = nullptr;
    TANDREL_RETURN_IF_FAILED(info->GetFuncDesc(i, &func));
    if (func->memid == id && func->invkind == kind) {
      found.SetFunction(info, func);
      return S_OK;
    }
    info->ReleaseFuncDesc(func);
  }
  for (UINT i = 0; i < shape.variables; ++i) {
    VARDESC* var = nullptr;
    TANDREL_RETURN_IF_FAILED(info->GetVarDesc(i, &var));
    if (var->memid == id && VariableAllows(*var, kind)) {
      found.SetVariable(info, var);
      return S_OK;
    }
    info->ReleaseVarDesc(var);
  }
  for (UINT i = 0; i < shape.bases; ++i) {
    HREFTYPE ref = 0;
    win32::ComPtr<ITypeInfo> base;
    if (FAILED(info->GetRefTypeOfImplType(i, &ref)) ||
        FAILED(info->GetRefTypeInfo(ref, base.put()))) {
      continue;
    }
    if (SUCCEEDED(FindMember(base.get(), id, kind, depth + 1, found))) return S_OK;
  }
  return DISP_E_MEMBERNOTFOUND;
}

// Finds member id with kind and checks that the type info calls it name.
HRESULT FindNamedMember(ITypeInfo* info, DISPID id, const wchar_t* name, INVOKEKIND kind,
                        Member& found) {
  TANDREL_RETURN_IF_NULL(info, E_POINTER);
  TANDREL_RETURN_IF_NULL(name, E_POINTER);
  TANDREL_RETURN_IF_FAILED(FindMember(info, id, kind, 0, found));
  Bstr declared;
  UINT count = 0;
  TANDREL_RETURN_IF_FAILED(found.owner()->GetNames(id, declared.put(), 1, &count));
  if (count != 1 || !declared ||
      CompareStringOrdinal(declared.get(), -1, name, -1, TRUE) != CSTR_EQUAL) {
    return DISP_E_MEMBERNOTFOUND;
  }
  return S_OK;
}

// What a declared type takes.
struct Expected {
  enum Kind { kAnything, kObject, kValue } kind;
  VARTYPE valueType;  // for kValue
};

HRESULT Classify(ITypeInfo* owner, const TYPEDESC& type, unsigned depth, Expected& expected) {
  if (depth > kMaxTypeDepth) return DISP_E_TYPEMISMATCH;
  switch (type.vt) {
    case VT_VARIANT:
      expected = {Expected::kAnything, VT_EMPTY};
      return S_OK;
    case VT_DISPATCH:
    case VT_UNKNOWN:
      expected = {Expected::kObject, VT_EMPTY};
      return S_OK;
    case VT_PTR:
      // A pointer parameter takes what it points to (by reference, or an
      // interface pointer).
      TANDREL_RETURN_IF_NULL(type.lptdesc, DISP_E_TYPEMISMATCH);
      return Classify(owner, *type.lptdesc, depth + 1, expected);
    case VT_USERDEFINED: {
      win32::ComPtr<ITypeInfo> named;
      TANDREL_RETURN_IF_FAILED(owner->GetRefTypeInfo(type.hreftype, named.put()));
      TypeShape shape{};
      TANDREL_RETURN_IF_FAILED(ReadShape(named.get(), shape));
      switch (shape.kind) {
        case TKIND_INTERFACE:
        case TKIND_DISPATCH:
        case TKIND_COCLASS:
          expected = {Expected::kObject, VT_EMPTY};
          return S_OK;
        case TKIND_ENUM:
          expected = {Expected::kValue, VT_I4};
          return S_OK;
        case TKIND_ALIAS: {
          // The aliased type lives in the alias' attributes: classify it
          // while they are held.
          TYPEATTR* attr = nullptr;
          TANDREL_RETURN_IF_FAILED(named->GetTypeAttr(&attr));
          const HRESULT hr = Classify(named.get(), attr->tdescAlias, depth + 1, expected);
          named->ReleaseTypeAttr(attr);
          return hr;
        }
        default:
          return DISP_E_TYPEMISMATCH;  // records and unions are not passed here
      }
    }
    default:
      expected = {Expected::kValue, type.vt};
      return S_OK;
  }
}

bool IsMissing(const VARIANT& v) {
  return V_VT(&v) == VT_ERROR && V_ERROR(&v) == DISP_E_PARAMNOTFOUND;
}

bool IsObject(const VARIANT& v) {
  const VARTYPE type = V_VT(&v) & ~VT_BYREF;
  return type == VT_DISPATCH || type == VT_UNKNOWN;
}

// Checks arg against its declaration; converts stays false when it fits
// without a conversion.
HRESULT CheckArgument(ITypeInfo* owner, const ELEMDESC& declared, bool optional, const VARIANT& arg,
                      bool& converts) {
  if (IsMissing(arg)) return optional ? S_OK : DISP_E_PARAMNOTOPTIONAL;
  Expected expected{};
  TANDREL_RETURN_IF_FAILED(Classify(owner, declared.tdesc, 0, expected));
  switch (expected.kind) {
    case Expected::kAnything:
      return S_OK;
    case Expected::kObject:
      return IsObject(arg) ? S_OK : DISP_E_TYPEMISMATCH;
    case Expected::kValue:
      break;
  }
  if (IsObject(arg)) return DISP_E_TYPEMISMATCH;
  if ((V_VT(&arg) & ~VT_BYREF) == expected.valueType) return S_OK;
  converts = true;
  Variant converted;
  // VariantChangeType reads its source only; it is declared non-const.
  return SUCCEEDED(
             VariantChangeType(converted.get(), const_cast<VARIANT*>(&arg), 0, expected.valueType))
             ? S_OK
             : DISP_E_TYPEMISMATCH;
}

// The parameters of a function a caller passes: all but the result and the
// locale, which the dispatcher supplies.
bool IsPassed(const ELEMDESC& param) {
  return (param.paramdesc.wParamFlags & (PARAMFLAG_FRETVAL | PARAMFLAG_FLCID)) == 0;
}

HRESULT CheckFunctionCall(ITypeInfo* owner, const FUNCDESC& func, const VARIANT* args,
                          unsigned argCount, bool& converts) {
  // The passed parameters in order. With cParamsOpt -1 the last of them
  // gathers any further arguments; a positive cParamsOpt makes that many
  // trailing ones optional.
  const ELEMDESC* passed[kMaxCheckedParams];
  unsigned count = 0;
  for (SHORT i = 0; i < func.cParams; ++i) {
    if (!IsPassed(func.lprgelemdescParam[i])) continue;
    if (count == kMaxCheckedParams) return DISP_E_BADPARAMCOUNT;
    passed[count++] = &func.lprgelemdescParam[i];
  }
  const bool gathers = func.cParamsOpt == -1 && count > 0;
  const unsigned fixed = gathers ? count - 1 : count;
  const unsigned trailingOptional =
      func.cParamsOpt > 0 ? static_cast<unsigned>(func.cParamsOpt) : 0;
  const auto optional = [&](unsigned position) {
    return (passed[position]->paramdesc.wParamFlags & (PARAMFLAG_FOPT | PARAMFLAG_FHASDEFAULT)) !=
               0 ||
           position + trailingOptional >= fixed;
  };
  unsigned required = 0;
  for (unsigned position = 0; position < fixed; ++position) {
    if (!optional(position)) required = position + 1;
  }
  if (argCount < required || (!gathers && argCount > fixed)) return DISP_E_BADPARAMCOUNT;
  for (unsigned position = 0; position < argCount && position < fixed; ++position) {
    TANDREL_RETURN_IF_FAILED(
        CheckArgument(owner, *passed[position], optional(position), args[position], converts));
  }
  return S_OK;
}

}  // namespace

HRESULT DispatchTypeInfo(IDispatch* object, ITypeInfo** info) {
  TANDREL_RETURN_IF_NULL(info, E_POINTER);
  *info = nullptr;
  TANDREL_RETURN_IF_NULL(object, E_POINTER);
  UINT count = 0;
  if (FAILED(object->GetTypeInfoCount(&count)) || count == 0) return S_OK;
  win32::ComPtr<ITypeInfo> offered;
  // An object that offers type information and then fails to give it is
  // called unchecked, as an object without any.
  if (FAILED(object->GetTypeInfo(0, LOCALE_USER_DEFAULT, offered.put())) || !offered) {
    return S_OK;
  }
  TypeShape shape{};
  TANDREL_RETURN_IF_FAILED(ReadShape(offered.get(), shape));
  if (shape.kind == TKIND_INTERFACE && (shape.typeFlags & TYPEFLAG_FDUAL)) {
    // The interface view of a dual interface; its dispatch view is what
    // Invoke answers from.
    constexpr UINT kDispatchViewOfDual = static_cast<UINT>(-1);
    HREFTYPE ref = 0;
    win32::ComPtr<ITypeInfo> dispatchView;
    if (SUCCEEDED(offered->GetRefTypeOfImplType(kDispatchViewOfDual, &ref)) &&
        SUCCEEDED(offered->GetRefTypeInfo(ref, dispatchView.put()))) {
      offered = dispatchView;
    }
  }
  *info = offered.Detach();
  return S_OK;
}

bool DeclaresMember(ITypeInfo* info, DISPID id, INVOKEKIND kind) {
  if (!info) return false;
  Member found;
  return SUCCEEDED(FindMember(info, id, kind, 0, found));
}

HRESULT CheckCall(ITypeInfo* info, DISPID id, const wchar_t* name, INVOKEKIND kind,
                  const VARIANT* args, unsigned argCount, bool* converts) {
  TANDREL_RETURN_IF_NULL(args || argCount == 0, E_POINTER);
  bool converted = false;
  if (converts) *converts = false;
  Member member;
  TANDREL_RETURN_IF_FAILED(FindNamedMember(info, id, name, kind, member));
  HRESULT hr = S_OK;
  if (const VARDESC* var = member.variable()) {
    const unsigned takes = kind == INVOKE_PROPERTYGET ? 0 : 1;
    if (argCount != takes) return DISP_E_BADPARAMCOUNT;
    if (takes) hr = CheckArgument(member.owner(), var->elemdescVar, false, args[0], converted);
  } else {
    hr = CheckFunctionCall(member.owner(), *member.function(), args, argCount, converted);
  }
  if (converts) *converts = converted;
  return hr;
}

HRESULT CheckObjectResult(ITypeInfo* info, DISPID id, const wchar_t* name, INVOKEKIND kind) {
  Member member;
  TANDREL_RETURN_IF_FAILED(FindNamedMember(info, id, name, kind, member));
  const TYPEDESC* result = nullptr;
  if (const VARDESC* var = member.variable()) {
    result = &var->elemdescVar.tdesc;
  } else {
    const FUNCDESC& func = *member.function();
    for (SHORT i = 0; i < func.cParams; ++i) {
      if (func.lprgelemdescParam[i].paramdesc.wParamFlags & PARAMFLAG_FRETVAL) {
        result = &func.lprgelemdescParam[i].tdesc;
      }
    }
    const VARTYPE returned = func.elemdescFunc.tdesc.vt;
    if (!result && returned != VT_HRESULT && returned != VT_VOID) {
      result = &func.elemdescFunc.tdesc;
    }
  }
  TANDREL_RETURN_IF_NULL(result, DISP_E_TYPEMISMATCH);
  Expected expected{};
  TANDREL_RETURN_IF_FAILED(Classify(member.owner(), *result, 0, expected));
  return expected.kind == Expected::kValue ? DISP_E_TYPEMISMATCH : S_OK;
}

}  // namespace tandrel::com
