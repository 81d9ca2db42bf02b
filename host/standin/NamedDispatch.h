// NamedDispatch: a hand-written IDispatch that answers a fixed table of
// member names (case-insensitive, as automation does) with fixed DISPIDs,
// so a caller may cache them. No type library is involved. Derived classes
// implement Call; failures of a member (anything but a DISP_E_ protocol
// error) reach the caller in the host state's FailureStyle.
#pragma once

#include <oaidl.h>

#include <memory>
#include <span>
#include <string>

#include "host/standin/HostState.h"

namespace tandrel::host {

struct DispatchMember {
  const wchar_t* name;
  DISPID id;
};

class NamedDispatch : public IDispatch {
 public:
  using Interface = IDispatch;

  STDMETHODIMP GetTypeInfoCount(UINT* count) override;
  STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** info) override;
  STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
  STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO* exception, UINT* badArgument) override;

 protected:
  NamedDispatch() = default;
  virtual ~NamedDispatch() = default;

  // Called once from the derived constructor. objectName is how the log and
  // failure injection name this object ("" for the root service object).
  void Bind(std::shared_ptr<HostState> state, const wchar_t* objectName,
            std::span<const DispatchMember> members);

  // Runs member id. args are in natural order (first argument first).
  // result is never null (Invoke supplies a scratch VARIANT).
  virtual HRESULT Call(DISPID id, WORD flags, std::span<const VARIANT> args, VARIANT* result,
                       UINT* badArgument) = 0;

  HostState& State() { return *state_; }
  const std::shared_ptr<HostState>& SharedState() const { return state_; }
  const wchar_t* ObjectName() const { return objectName_; }
  const wchar_t* MemberName(DISPID id) const;

  // Logs the call (object.member plus argsText when given) and returns the
  // failure injected for the member, logging that too. S_OK: go ahead.
  HRESULT Enter(DISPID id, const std::string& argsText = {});

  // Helpers for members that are read-only properties or argument-less methods.
  static bool IsGet(WORD flags) { return (flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD)) != 0; }

 private:
  std::shared_ptr<HostState> state_;
  const wchar_t* objectName_ = L"";
  std::span<const DispatchMember> members_;
};

}  // namespace tandrel::host
