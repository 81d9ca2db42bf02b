// Variant and Bstr: owning wrappers that clear a VARIANT and free a BSTR; and
// the plain arguments of late-bound calls.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <utility>

namespace tandrel::com {

class Variant {
 public:
  Variant() { V_VT(&v_) = VT_EMPTY; }  // what VariantInit does, without the call
  // An empty one, as most are on the report path, costs no call.
  ~Variant() {
    if (V_VT(&v_) != VT_EMPTY) VariantClear(&v_);
  }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;

  VARIANT* get() { return &v_; }
  const VARIANT* get() const { return &v_; }
  VARIANT* operator&() { return &v_; }
  VARTYPE type() const { return V_VT(&v_); }
  // Clears the content and returns the empty slot to fill.
  VARIANT* put() {
    VariantClear(&v_);
    return &v_;
  }
  // Hands over the object it holds as VT_DISPATCH, with its reference, and
  // is empty then; null (and unchanged) when it holds anything else.
  IDispatch* DetachDispatch() {
    if (V_VT(&v_) != VT_DISPATCH) return nullptr;
    V_VT(&v_) = VT_EMPTY;
    return V_DISPATCH(&v_);
  }

 private:
  VARIANT v_;
};

class Bstr {
 public:
  Bstr() = default;
  explicit Bstr(const wchar_t* text) : s_(SysAllocString(text)) {}
  ~Bstr() { SysFreeString(s_); }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  Bstr(Bstr&& other) noexcept : s_(std::exchange(other.s_, nullptr)) {}

  BSTR get() const { return s_; }
  BSTR* put() {
    SysFreeString(std::exchange(s_, nullptr));
    return &s_;
  }
  BSTR Detach() { return std::exchange(s_, nullptr); }
  UINT length() const { return SysStringLen(s_); }
  explicit operator bool() const { return s_ != nullptr; }

 private:
  BSTR s_ = nullptr;
};

// Arguments for DispatchClient's calls: plain VARIANTs that own nothing.
inline VARIANT Int32Argument(LONG value) {
  VARIANT v;
  V_VT(&v) = VT_I4;
  V_I4(&v) = value;
  return v;
}
// value goes by reference: the callee may read and change it.
inline VARIANT Int32Reference(LONG& value) {
  VARIANT v;
  V_VT(&v) = VT_I4 | VT_BYREF;
  V_I4REF(&v) = &value;
  return v;
}
inline VARIANT FlagArgument(bool value) {
  VARIANT v;
  V_VT(&v) = VT_BOOL;
  V_BOOL(&v) = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

}  // namespace tandrel::com
