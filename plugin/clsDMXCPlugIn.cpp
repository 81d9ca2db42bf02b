// The plug-in object's members, each guarded so no exception reaches the host.
#include "clsDMXCPlugIn.h"

#include "HResult.h"
#include "HostServicesClient.h"
#include "Limits.h"
#include "ModuleInfo.h"
#include "PluginState.h"
#include "ShowConfiguration.h"
#include "TandrelForm.h"

namespace tandrel::plugin {

using com::Guard;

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
    TANDREL_RETURN_IF_FAILED(ShowConfiguration());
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
    host::SetHostServices(*services);
    *result = VARIANT_TRUE;
    return S_OK;
  });
}

STDMETHODIMP clsDMXCPlugIn::MessageHandle(LONG* message, LONG* first, LONG* second,
                                          LONG* result) {
  if (!result) return E_POINTER;
  *result = 0;
  if (!message) return E_POINTER;
  if (*message != kChannelChangedMessage || !State().PluginActive) return S_OK;
  if (!first || !second) return E_POINTER;
  return Guard([&]() -> HRESULT {
    // The tool window lives as long as the library; only its first use creates it.
    if (ui::TandrelForm* form = ui::TandrelForm::Existing()) return form->doTandrel(*first, *second);
    com::ComPtr<ui::TandrelForm> form;
    TANDREL_RETURN_IF_FAILED(ui::TandrelForm::Instance(form));
    return form->doTandrel(*first, *second);
  });
}

STDMETHODIMP clsDMXCPlugIn::Term(VARIANT_BOOL* result) {
  if (!result) return E_POINTER;
  *result = VARIANT_TRUE;
  return S_OK;
}

STDMETHODIMP clsDMXCPlugIn::get_ModuleInfo(IModuleDescription** info) {
  return Guard([&] { return BuildModuleInfo(info); });
}

}  // namespace tandrel::plugin
