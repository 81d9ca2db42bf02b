// DispatchClient: the one way the plug-in (and the stand-in host, tests and
// benches) calls an object that is not its own, by member name through
// IDispatch only, never through a vtable compiled from our declaration of its
// interface.
//
// Member ids are looked up once per object: a client bound again to the
// object it already holds keeps them, one bound to another object looks them
// up afresh (the host may hand out a new object for every use). Where the
// object offers type information, each call is checked against it first
// (MemberCheck.h) and a call that does not fit fails with its HRESULT instead
// of being made; where it offers none, the object's own Invoke decides.
// Either way a layout that differs from what we expect gives a failure code,
// never a call into a wrong slot. A checked call whose arguments all have
// their declared types is not checked again on that object with arguments of
// the same types; one that needs a conversion is checked every time, since
// whether it converts depends on the values.
//
// A member called again and again (on every report) is named by a Member,
// which remembers its id and its checked call for the object bound when it
// was last used: a call on the same object then costs no look-up and no
// check, only the call itself.
#pragma once

#include <oaidl.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "win32/ComPtr.h"

namespace tandrel::com {

// No late-bound call of the plug-in passes more arguments than this.
inline constexpr unsigned kMaxDispatchArgs = 8;

class DispatchClient {
 public:
  // A member of the bound object called often; see the top of this file.
  class Member {
   public:
    explicit Member(const wchar_t* name) : name_(name) {}
    const wchar_t* name() const { return name_; }

   private:
    friend class DispatchClient;
    // Whether the call remembered is this one, on the object bound now.
    bool Remembers(uint64_t binding, INVOKEKIND kind, const VARIANT* args,
                   unsigned argCount) const {
      if (binding_ != binding || kind_ != kind || argCount_ != argCount) return false;
      for (unsigned i = 0; i < argCount; ++i) {
        if (types_[i] != V_VT(&args[i])) return false;
      }
      return true;
    }

    const wchar_t* name_;
    uint64_t binding_ = 0;  // the client's binding it was remembered for; 0: none
    DISPID id_ = DISPID_UNKNOWN;
    INVOKEKIND kind_ = INVOKE_FUNC;
    unsigned argCount_ = 0;
    VARTYPE types_[kMaxDispatchArgs] = {};
  };

  DispatchClient() = default;
  // Bound to object (see Bind).
  explicit DispatchClient(IDispatch* object) { Bind(object); }
  DispatchClient(const DispatchClient&) = delete;
  DispatchClient& operator=(const DispatchClient&) = delete;

  // Makes object the one called, adding a reference; null lets go of it.
  // Binding the object already bound keeps everything looked up on it;
  // another object starts afresh. The reference held keeps the object's
  // address from being reused by another object while its ids are kept.
  // Binding another object from a call back within one of this client's
  // calls lets go of the object being called: a caller whose calls may come
  // back to it holds its own reference for the length of the call.
  void Bind(IDispatch* object) {
    if (object_.get() != object) Rebind(object);
  }
  IDispatch* object() const { return object_.get(); }

  // The id of member name (GetIDsOfNames on the first use per object); on
  // failure what the object gave, DISPID_UNKNOWN for an unknown name.
  HRESULT Id(const wchar_t* name, DISPID* id);

  // Reads property name into result (an empty VARIANT the caller clears).
  HRESULT Get(const wchar_t* name, VARIANT* result);

  // Reads property name, which must hold an object: DISP_E_TYPEMISMATCH for
  // a property declared otherwise or holding anything else, null included.
  HRESULT GetObjectProperty(const wchar_t* name, IDispatch** result);

  // Assigns value to property name. An object goes by reference
  // (DISPATCH_PROPERTYPUTREF) where the type information declares a
  // reference assignment for the property, otherwise by value
  // (DISPATCH_PROPERTYPUT), as does everything else. Without type
  // information an object is tried by reference first and by value if the
  // object has no reference assignment for it (DISP_E_MEMBERNOTFOUND).
  HRESULT Put(const wchar_t* name, const VARIANT& value);

  // Calls method name with args (first argument first). result may be null.
  HRESULT Call(const wchar_t* name, std::initializer_list<VARIANT> args, VARIANT* result);
  HRESULT Call(const wchar_t* name, const VARIANT* args, unsigned argCount, VARIANT* result);

  // The same through a Member, remembered for the object bound now.
  HRESULT GetObjectProperty(Member& member, IDispatch** result);
  HRESULT Call(Member& member, std::initializer_list<VARIANT> args, VARIANT* result) {
    return Call(member, args.begin(), static_cast<unsigned>(args.size()), result);
  }
  HRESULT Call(Member& member, const VARIANT* args, unsigned argCount, VARIANT* result) {
    if (!member.Remembers(binding_, INVOKE_FUNC, args, argCount)) {
      const HRESULT hr = Remember(member, INVOKE_FUNC, args, argCount);
      if (FAILED(hr)) return hr;
    }
    return Invoke(member.id_, DISPATCH_METHOD, args, argCount, result);
  }

  // Invokes member id with flags and args (first argument first), unchecked:
  // for callers that try the object's own answers to calls that do not fit.
  // A property assignment's value goes as the named argument
  // DISPID_PROPERTYPUT, as property assignments must.
  HRESULT Invoke(DISPID id, WORD flags, const VARIANT* args, unsigned argCount, VARIANT* result);

 private:
  // A call that fitted the type information with arguments of exactly the
  // declared types.
  struct CheckedCall {
    DISPID id;
    INVOKEKIND kind;
    bool objectResult;  // the result was checked to be an object
    unsigned argCount;
    VARTYPE types[kMaxDispatchArgs];
  };

  // The object's type information, looked up at its first checked call;
  // null when it offers none.
  HRESULT TypeInfo(ITypeInfo** info);
  void Rebind(IDispatch* object);
  // The id of name, checked (with type information) for a call of kind with
  // args; objectResult also checks that it declares an object as its result.
  // repeatable: the same call with arguments of the same types needs no
  // check again on this object.
  HRESULT Resolve(const wchar_t* name, INVOKEKIND kind, const VARIANT* args, unsigned argCount,
                  bool objectResult, DISPID* id, bool* repeatable = nullptr);
  // Resolves member's call of kind (a property read: one that must give an
  // object) and remembers it in member where it may be repeated unchecked.
  HRESULT Remember(Member& member, INVOKEKIND kind, const VARIANT* args, unsigned argCount);
  HRESULT ReadObject(DISPID id, IDispatch** result);
  bool WasChecked(DISPID id, INVOKEKIND kind, bool objectResult, const VARIANT* args,
                  unsigned argCount) const;

  win32::ComPtr<IDispatch> object_;
  // Which binding this is, unique in the process: what a Member's memory
  // belongs to.
  uint64_t binding_ = 0;
  bool infoKnown_ = false;
  win32::ComPtr<ITypeInfo> info_;  // null: the object offers none (or not yet known)
  struct KnownId {
    std::wstring name;
    DISPID id;
  };
  std::vector<KnownId> ids_;
  std::vector<CheckedCall> checked_;
};

}  // namespace tandrel::com
