// Late-bound calls on an IDispatch object: look a member up by name once, then
// invoke it with arguments in their natural order (DISPPARAMS wants them
// reversed; this helper does that without allocating).
#pragma once

#include <oaidl.h>

#include <initializer_list>

namespace tandrel::com {

inline constexpr unsigned kMaxLateBoundArgs = 8;

HRESULT GetDispId(IDispatch* object, const wchar_t* name, DISPID* id);

// Calls member id with args (first argument first). result may be null.
HRESULT InvokeDispId(IDispatch* object, DISPID id, WORD flags, const VARIANT* args,
                     unsigned argCount, VARIANT* result);

// Assigns value to property id: flags is DISPATCH_PROPERTYPUT or
// DISPATCH_PROPERTYPUTREF; the value goes as the named argument
// DISPID_PROPERTYPUT, as property assignments must.
HRESULT PutDispId(IDispatch* object, DISPID id, WORD flags, const VARIANT& value);

// Reads property name into result.
HRESULT GetProperty(IDispatch* object, const wchar_t* name, VARIANT* result);

// Calls method name with args (first argument first). result may be null.
HRESULT CallMethod(IDispatch* object, const wchar_t* name, std::initializer_list<VARIANT> args,
                   VARIANT* result);

// Reads property name and hands back the object it holds (E_NOINTERFACE if
// the property is not an object).
HRESULT GetObjectProperty(IDispatch* object, const wchar_t* name, IDispatch** result);

}  // namespace tandrel::com
