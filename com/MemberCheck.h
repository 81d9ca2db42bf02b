// Checks a late-bound call against the callee's own type information before
// it is made: the member exists under that name and DISPID with the invoke
// kind used, takes that many arguments, and every argument can become the
// type it declares. A call that does not fit is refused, never made, so an
// object laid out otherwise than expected fails the call instead of
// receiving arguments it cannot take.
#pragma once

#include <oaidl.h>

namespace tandrel::com {

// The dispatch view of object's type: a dual interface's dispatch half when
// the object answers its interface view. Null (and S_OK) when the object
// offers no type information.
HRESULT DispatchTypeInfo(IDispatch* object, ITypeInfo** info);

// Whether info declares member id with invoke kind kind.
bool DeclaresMember(ITypeInfo* info, DISPID id, INVOKEKIND kind);

// Checks a call of member id, which the object resolved from name, with
// kind and args (first argument first; a property assignment's value is its
// one argument; an argument left out is VT_ERROR with DISP_E_PARAMNOTFOUND).
//   S_OK                   the call fits;
//   DISP_E_MEMBERNOTFOUND  info declares no member id named name with kind;
//   DISP_E_BADPARAMCOUNT   fewer arguments than it requires or more than it
//                          takes (optional ones included);
//   DISP_E_PARAMNOTOPTIONAL an argument left out that it requires;
//   DISP_E_TYPEMISMATCH    an argument that cannot become the declared type:
//                          object parameters take objects only, and no object
//                          goes where a plain value is declared (that would
//                          read the object's default member).
// converts, if given, says whether an argument fits only by a conversion
// (a text where a number is declared, say), which the values decide: a call
// without one fits again whenever its arguments have the same types.
HRESULT CheckCall(ITypeInfo* info, DISPID id, const wchar_t* name, INVOKEKIND kind,
                  const VARIANT* args, unsigned argCount, bool* converts = nullptr);

// Checks that member id (named name, read with kind) declares an object (or
// a VARIANT, which may hold one) as its result: DISP_E_TYPEMISMATCH if not,
// the codes of CheckCall for a member that is not there.
HRESULT CheckObjectResult(ITypeInfo* info, DISPID id, const wchar_t* name, INVOKEKIND kind);

}  // namespace tandrel::com
