// DualDispatch<I>: the IDispatch half of a dual interface I, answered from I's
// type info, so that every member can be called by name as well as through the
// vtable. Each dual interface of an object gets its own, so a call through one
// interface's IDispatch finds that interface's members.
#pragma once

#include <oaidl.h>

#include "com/TypeInfo.h"

namespace tandrel::com {

template <class I>
class DualDispatch : public I {
 public:
  using Interface = I;

  STDMETHODIMP GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 1;
    return S_OK;
  }

  STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (index != 0) return DISP_E_BADINDEX;
    ITypeInfo* info = nullptr;
    const HRESULT hr = FindTypeInfo(__uuidof(I), &info);
    if (FAILED(hr)) return hr;
    info->AddRef();
    *out = info;
    return S_OK;
  }

  STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    ITypeInfo* info = nullptr;
    const HRESULT hr = FindTypeInfo(__uuidof(I), &info);
    if (FAILED(hr)) return hr;
    return DispGetIDsOfNames(info, names, count, ids);
  }

  STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO* exception, UINT* badArgument) override {
    if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    ITypeInfo* info = nullptr;
    const HRESULT hr = FindTypeInfo(__uuidof(I), &info);
    if (FAILED(hr)) return hr;
    return DispInvoke(static_cast<I*>(this), info, id, flags, params, result, exception,
                      badArgument);
  }
};

}  // namespace tandrel::com
