// clsDMXCPlugIn: the object the host creates. It answers the host's plug-in
// and module interfaces, keeps the host's service object, hands the host the
// tool window in its module description and passes message 15 (a channel's
// output value changed) to the mirror engine while mirroring is on. It holds no
// data of its own: everything lives in the plug-in's session, which the class
// factory hands it when it makes it.
#pragma once

#include "com/ComObject.h"
#include "com/DualDispatch.h"
#include "tandrel.h"

namespace tandrel::plugin {

class Session;

inline constexpr wchar_t kPluginName[] = L"Tandrel";

class clsDMXCPlugIn final
    : public com::ComObject<clsDMXCPlugIn, com::DualDispatch<_clsDMXCPlugIn>,
                            com::DualDispatch<IDMXCModule>, com::DualDispatch<IDMXCPlugin>> {
 public:
  explicit clsDMXCPlugIn(Session& session) : session_(session) {}

  // _clsDMXCPlugIn and IDMXCPlugin
  STDMETHODIMP get_PluginName(BSTR* name) override;

  // IDMXCPlugin
  STDMETHODIMP Disable(VARIANT_BOOL* result) override;
  STDMETHODIMP Enable(VARIANT_BOOL* result) override;
  STDMETHODIMP Configure(VARIANT_BOOL* result) override;
  STDMETHODIMP Init(VARIANT* hostInfo, VARIANT* hostVersion, IDispatch** services,
                    VARIANT_BOOL* result) override;
  STDMETHODIMP MessageHandle(LONG* message, LONG* first, LONG* second, LONG* result) override;
  STDMETHODIMP Term(VARIANT_BOOL* result) override;

  // IDMXCModule
  STDMETHODIMP get_ModuleInfo(IModuleDescription** info) override;

 private:
  // Lives at least as long as this object: it ends only once no object of
  // the plug-in is left.
  Session& session_;
};

}  // namespace tandrel::plugin
