// ModuleDescription: the creatable description a plug-in fills in and hands
// the host through IDMXCModule::ModuleInfo. It keeps every property and
// notes the order in which they were set (IModuleDescriptionRecord), so the host can check
// how the plug-in filled it in. HostSlot and HostMenu are the host's own and
// keep their defaults here.
#pragma once

#include <string>

#include "DMXCTypeLib.h"
#include "StandInRecord.h"
#include "com/ComObject.h"
#include "com/DualDispatch.h"
#include "com/Variant.h"
#include "host/stub/MessageCollection.h"
#include "host/stub/SetOrder.h"
#include "win32/ComPtr.h"

namespace tandrel::stub {

class ModuleDescription final
    : public com::ComObject<ModuleDescription, com::DualDispatch<IModuleDescription>,
                            IModuleDescriptionRecord> {
 public:
  ModuleDescription() = default;

  STDMETHODIMP get_PluginID(BSTR* value) override;
  STDMETHODIMP put_PluginID(BSTR value) override;
  STDMETHODIMP get_Name(BSTR* value) override;
  STDMETHODIMP put_Name(BSTR value) override;
  STDMETHODIMP get_FullName(BSTR* value) override;
  STDMETHODIMP put_FullName(BSTR value) override;
  STDMETHODIMP get_Author(BSTR* value) override;
  STDMETHODIMP put_Author(BSTR value) override;
  STDMETHODIMP get_HostSlot(LONG* value) override;
  STDMETHODIMP get_Visible(VARIANT_BOOL* value) override;
  STDMETHODIMP put_Visible(VARIANT_BOOL value) override;
  STDMETHODIMP get_Configurable(VARIANT_BOOL* value) override;
  STDMETHODIMP put_Configurable(VARIANT_BOOL value) override;
  STDMETHODIMP get_ModuleKind(LONG* value) override;
  STDMETHODIMP put_ModuleKind(LONG value) override;
  STDMETHODIMP get_ToolName(BSTR* value) override;
  STDMETHODIMP put_ToolName(BSTR value) override;
  STDMETHODIMP get_HostMenu(BSTR* value) override;
  STDMETHODIMP get_Tool(IDispatch** value) override;
  STDMETHODIMP putref_Tool(IDispatch* value) override;
  STDMETHODIMP get_Dockable(VARIANT_BOOL* value) override;
  STDMETHODIMP put_Dockable(VARIANT_BOOL value) override;
  STDMETHODIMP get_StartHidden(VARIANT_BOOL* value) override;
  STDMETHODIMP put_StartHidden(VARIANT_BOOL value) override;
  STDMETHODIMP get_ShowInToolbar(VARIANT_BOOL* value) override;
  STDMETHODIMP put_ShowInToolbar(VARIANT_BOOL value) override;
  STDMETHODIMP get_Exclusive(VARIANT_BOOL* value) override;
  STDMETHODIMP put_Exclusive(VARIANT_BOOL value) override;
  STDMETHODIMP get_Messages(IMessageCollection** value) override;

  // IModuleDescriptionRecord
  STDMETHODIMP GetSetOrder(BSTR* order) override;

 private:
  std::wstring pluginId_, name_, fullName_, author_, toolName_, hostMenu_;
  LONG hostSlot_ = 0;
  LONG moduleKind_ = 0;
  VARIANT_BOOL visible_ = VARIANT_FALSE, configurable_ = VARIANT_FALSE, dockable_ = VARIANT_FALSE,
               startHidden_ = VARIANT_FALSE, showInToolbar_ = VARIANT_FALSE,
               exclusive_ = VARIANT_FALSE;
  win32::ComPtr<IDispatch> tool_;
  win32::ComPtr<MessageCollection> messages_;
  SetOrder setOrder_;
};

}  // namespace tandrel::stub
