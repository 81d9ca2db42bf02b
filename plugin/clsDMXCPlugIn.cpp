// The plug-in object's members, each guarded so no exception reaches the host.
#include "plugin/clsDMXCPlugIn.h"

#include "mirror/Limits.h"
#include "plugin/ModuleInfo.h"
#include "plugin/Session.h"
#include "plugin/TandrelTool.h"
#include "win32/HResult.h"

namespace tandrel::plugin {

using win32::Guard;

STDMETHODIMP clsDMXCPlugIn::get_PluginName(BSTR* name) {
  if (!name) return E_POINTER;
  *name = SysAllocString(kPluginName);
  return *name ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP clsDMXCPlugIn::Disable(VARIANT_BOOL* result) {
  if (!result) return E_POINTER;
  *result = VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP clsDMXCPlugIn::Enable(VARIANT_BOOL* result) {
  if (!result) return E_POINTER;
  *result = VARIANT_TRUE;
  return S_OK;
}

STDMETHODIMP clsDMXCPlugIn::Configure(VARIANT_BOOL* result) {
  if (!result) return E_POINTER;
  *result = VARIANT_FALSE;
  return Guard([&]() -> HRESULT {
    TANDREL_RETURN_IF_FAILED(session_.ShowConfiguration());
    *result = VARIANT_TRUE;
    return S_OK;
  });
}

STDMETHODIMP clsDMXCPlugIn::Init(VARIANT*, VARIANT*, IDispatch** services, VARIANT_BOOL* result) {
  if (!result) return E_POINTER;
  *result = VARIANT_FALSE;
  // Without a service object the plug-in could not reach the host later; the
  // earlier one (if any) stays.
  if (!services || !*services) return E_INVALIDARG;
  return Guard([&]() -> HRESULT {
    session_.SetHostServices(*services);
    *result = VARIANT_TRUE;
    return S_OK;
  });
}

STDMETHODIMP clsDMXCPlugIn::MessageHandle(LONG* message, LONG* first, LONG* second, LONG* result) {
  if (!result) return E_POINTER;
  *result = 0;
  if (!message) return E_POINTER;
  if (*message != kChannelChangedMessage) return S_OK;
  if (!session_.MirroringOn()) return S_OK;
  if (!first || !second) return E_POINTER;
  return Guard([&] { return session_.Report(*first, *second); });
}

STDMETHODIMP clsDMXCPlugIn::Term(VARIANT_BOOL* result) {
  if (!result) return E_POINTER;
  *result = VARIANT_TRUE;
  return S_OK;
}

STDMETHODIMP clsDMXCPlugIn::get_ModuleInfo(IModuleDescription** info) {
  return Guard([&]() -> HRESULT {
    win32::ComPtr<TandrelTool> tool;
    TANDREL_RETURN_IF_FAILED(session_.Tool(tool));
    return BuildModuleInfo(static_cast<_TandrelForm*>(tool.get()), info);
  });
}

}  // namespace tandrel::plugin
