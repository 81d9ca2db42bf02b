// WideDescription: a module description whose interface has members of the
// host's own between the properties a plug-in sets, so their DISPIDs and
// vtable slots differ from DMXCTypeLib's under the same interface
// identifier, some flags taken as numbers or
// variants, and whose Messages collection is a WideMessageCollection (or,
// to be refused, a KeyedMessageCollection). Like the stand-in's own
// description it notes the order in which properties were set
// (IModuleDescriptionRecord). It can hide its type information, as an
// object whose IDispatch answers by name alone, and it can refuse the
// interface identifier it carries, as an object of a host whose interface
// the plug-in does not know (answering to IDispatch alone).
#pragma once

#include <string>

#include "StandInRecord.h"
#include "StandInVariants.h"
#include "com/ComObject.h"
#include "com/DualDispatch.h"
#include "host/stub/SetOrder.h"
#include "win32/ComPtr.h"

namespace tandrel::variants {

class WideDescription final
    : public com::ComObject<WideDescription, com::DualDispatch<IWideModuleDescription>,
                            IModuleDescriptionRecord> {
 public:
  enum class Messages { kWide, kKeyed };
  enum class TypeInfo { kOffered, kHidden };
  enum class Identity { kHosts, kForeign };

  WideDescription(Messages messages, TypeInfo typeInfo, Identity identity)
      : messagesKind_(messages), typeInfo_(typeInfo), identity_(identity) {}

  // IUnknown: no IWideModuleDescription when foreign.
  STDMETHODIMP QueryInterface(REFIID iid, void** out) override;

  // IDispatch: no type information when hidden.
  STDMETHODIMP GetTypeInfoCount(UINT* count) override;
  STDMETHODIMP GetTypeInfo(UINT index, LCID lcid, ITypeInfo** out) override;

  STDMETHODIMP get_HostVersion(BSTR* value) override;
  STDMETHODIMP Reset() override;
  STDMETHODIMP get_PluginID(BSTR* value) override;
  STDMETHODIMP put_PluginID(BSTR value) override;
  STDMETHODIMP get_Index(LONG* value) override;
  STDMETHODIMP put_Index(LONG value) override;
  STDMETHODIMP get_Name(BSTR* value) override;
  STDMETHODIMP put_Name(BSTR value) override;
  STDMETHODIMP get_FullName(BSTR* value) override;
  STDMETHODIMP put_FullName(BSTR value) override;
  STDMETHODIMP get_Author(BSTR* value) override;
  STDMETHODIMP put_Author(BSTR value) override;
  STDMETHODIMP get_Visible(VARIANT_BOOL* value) override;
  STDMETHODIMP put_Visible(VARIANT_BOOL value) override;
  STDMETHODIMP get_Configurable(LONG* value) override;
  STDMETHODIMP put_Configurable(LONG value) override;
  STDMETHODIMP get_ModuleKind(VARIANT* value) override;
  STDMETHODIMP put_ModuleKind(VARIANT value) override;
  STDMETHODIMP get_Picture(IDispatch** value) override;
  STDMETHODIMP putref_Picture(IDispatch* value) override;
  STDMETHODIMP get_ToolName(BSTR* value) override;
  STDMETHODIMP put_ToolName(BSTR value) override;
  STDMETHODIMP get_Tool(IDispatch** value) override;
  STDMETHODIMP putref_Tool(IDispatch* value) override;
  STDMETHODIMP get_Dockable(VARIANT_BOOL* value) override;
  STDMETHODIMP put_Dockable(VARIANT_BOOL value) override;
  STDMETHODIMP Refresh(VARIANT force) override;
  STDMETHODIMP get_StartHidden(SHORT* value) override;
  STDMETHODIMP put_StartHidden(SHORT value) override;
  STDMETHODIMP get_ShowInToolbar(VARIANT_BOOL* value) override;
  STDMETHODIMP put_ShowInToolbar(VARIANT_BOOL value) override;
  STDMETHODIMP get_Exclusive(VARIANT_BOOL* value) override;
  STDMETHODIMP put_Exclusive(VARIANT_BOOL value) override;
  STDMETHODIMP get_Parent(IDispatch** value) override;
  STDMETHODIMP get_Messages(IDispatch** value) override;

  // IModuleDescriptionRecord
  STDMETHODIMP GetSetOrder(BSTR* order) override;

 private:
  const Messages messagesKind_;
  const TypeInfo typeInfo_;
  const Identity identity_;
  std::wstring pluginId_, name_, fullName_, author_, toolName_;
  LONG index_ = 0, configurable_ = 0;
  VARIANT_BOOL visible_ = VARIANT_FALSE, dockable_ = VARIANT_FALSE, showInToolbar_ = VARIANT_FALSE,
               exclusive_ = VARIANT_FALSE;
  SHORT startHidden_ = 0;
  LONG moduleKind_ = 0;
  win32::ComPtr<IDispatch> picture_, tool_, messages_;
  stub::SetOrder setOrder_;
};

}  // namespace tandrel::variants
