// The wide module description.
#include "tests/wine/plugin/variants/WideDescription.h"

#include "tests/wine/plugin/variants/WideMessages.h"
#include "win32/HResult.h"

namespace tandrel::variants {
namespace {

using stub::CopyNumber;
using stub::CopyText;

constexpr wchar_t kHostVersion[] = L"stand-in wide 1.0";

}  // namespace

STDMETHODIMP WideDescription::QueryInterface(REFIID iid, void** out) {
  if (identity_ == Identity::kForeign && iid == __uuidof(IWideModuleDescription)) {
    if (out) *out = nullptr;
    return E_NOINTERFACE;
  }
  return ComObject::QueryInterface(iid, out);
}

STDMETHODIMP WideDescription::GetTypeInfoCount(UINT* count) {
  TANDREL_RETURN_IF_NULL(count, E_POINTER);
  *count = typeInfo_ == TypeInfo::kOffered ? 1 : 0;
  return S_OK;
}

STDMETHODIMP WideDescription::GetTypeInfo(UINT index, LCID lcid, ITypeInfo** out) {
  if (typeInfo_ == TypeInfo::kHidden) {
    if (out) *out = nullptr;
    return DISP_E_BADINDEX;
  }
  return com::DualDispatch<IWideModuleDescription>::GetTypeInfo(index, lcid, out);
}

STDMETHODIMP WideDescription::get_HostVersion(BSTR* value) { return CopyText(kHostVersion, value); }
STDMETHODIMP WideDescription::Reset() { return E_NOTIMPL; }
STDMETHODIMP WideDescription::get_PluginID(BSTR* value) { return CopyText(pluginId_, value); }
STDMETHODIMP WideDescription::put_PluginID(BSTR value) {
  return setOrder_.PutText(pluginId_, value, L"PluginID");
}
STDMETHODIMP WideDescription::get_Index(LONG* value) { return CopyNumber(index_, value); }
STDMETHODIMP WideDescription::put_Index(LONG value) {
  return setOrder_.PutNumber(index_, value, L"Index");
}
STDMETHODIMP WideDescription::get_Name(BSTR* value) { return CopyText(name_, value); }
STDMETHODIMP WideDescription::put_Name(BSTR value) {
  return setOrder_.PutText(name_, value, L"Name");
}
STDMETHODIMP WideDescription::get_FullName(BSTR* value) { return CopyText(fullName_, value); }
STDMETHODIMP WideDescription::put_FullName(BSTR value) {
  return setOrder_.PutText(fullName_, value, L"FullName");
}
STDMETHODIMP WideDescription::get_Author(BSTR* value) { return CopyText(author_, value); }
STDMETHODIMP WideDescription::put_Author(BSTR value) {
  return setOrder_.PutText(author_, value, L"Author");
}
STDMETHODIMP WideDescription::get_Visible(VARIANT_BOOL* value) {
  return CopyNumber(visible_, value);
}
STDMETHODIMP WideDescription::put_Visible(VARIANT_BOOL value) {
  return setOrder_.PutNumber(visible_, value, L"Visible");
}
STDMETHODIMP WideDescription::get_Configurable(LONG* value) {
  return CopyNumber(configurable_, value);
}
STDMETHODIMP WideDescription::put_Configurable(LONG value) {
  return setOrder_.PutNumber(configurable_, value, L"Configurable");
}
STDMETHODIMP WideDescription::get_ModuleKind(VARIANT* value) {
  TANDREL_RETURN_IF_NULL(value, E_POINTER);
  V_VT(value) = VT_I4;
  V_I4(value) = moduleKind_;
  return S_OK;
}
STDMETHODIMP WideDescription::put_ModuleKind(VARIANT value) {
  VARIANT number;
  VariantInit(&number);
  TANDREL_RETURN_IF_FAILED(VariantChangeType(&number, &value, 0, VT_I4));
  return setOrder_.PutNumber(moduleKind_, V_I4(&number), L"ModuleKind");
}
STDMETHODIMP WideDescription::get_Picture(IDispatch** value) { return picture_.CopyTo(value); }
STDMETHODIMP WideDescription::putref_Picture(IDispatch* value) {
  TANDREL_RETURN_IF_FAILED(setOrder_.Note(L"Picture"));
  picture_ = win32::ComPtr<IDispatch>(value);
  return S_OK;
}
STDMETHODIMP WideDescription::get_ToolName(BSTR* value) { return CopyText(toolName_, value); }
STDMETHODIMP WideDescription::put_ToolName(BSTR value) {
  return setOrder_.PutText(toolName_, value, L"ToolName");
}
STDMETHODIMP WideDescription::get_Tool(IDispatch** value) { return tool_.CopyTo(value); }
STDMETHODIMP WideDescription::putref_Tool(IDispatch* value) {
  TANDREL_RETURN_IF_FAILED(setOrder_.Note(L"Tool"));
  tool_ = win32::ComPtr<IDispatch>(value);
  return S_OK;
}
STDMETHODIMP WideDescription::get_Dockable(VARIANT_BOOL* value) {
  return CopyNumber(dockable_, value);
}
STDMETHODIMP WideDescription::put_Dockable(VARIANT_BOOL value) {
  return setOrder_.PutNumber(dockable_, value, L"Dockable");
}
STDMETHODIMP WideDescription::Refresh(VARIANT) { return setOrder_.Note(L"Refresh"); }
STDMETHODIMP WideDescription::get_StartHidden(SHORT* value) {
  return CopyNumber(startHidden_, value);
}
STDMETHODIMP WideDescription::put_StartHidden(SHORT value) {
  return setOrder_.PutNumber(startHidden_, value, L"StartHidden");
}
STDMETHODIMP WideDescription::get_ShowInToolbar(VARIANT_BOOL* value) {
  return CopyNumber(showInToolbar_, value);
}
STDMETHODIMP WideDescription::put_ShowInToolbar(VARIANT_BOOL value) {
  return setOrder_.PutNumber(showInToolbar_, value, L"ShowInToolbar");
}
STDMETHODIMP WideDescription::get_Exclusive(VARIANT_BOOL* value) {
  return CopyNumber(exclusive_, value);
}
STDMETHODIMP WideDescription::put_Exclusive(VARIANT_BOOL value) {
  return setOrder_.PutNumber(exclusive_, value, L"Exclusive");
}
STDMETHODIMP WideDescription::get_Parent(IDispatch** value) {
  TANDREL_RETURN_IF_NULL(value, E_POINTER);
  *value = nullptr;
  return S_OK;
}

STDMETHODIMP WideDescription::get_Messages(IDispatch** value) {
  TANDREL_RETURN_IF_NULL(value, E_POINTER);
  *value = nullptr;
  if (!messages_) {
    IDispatch* created = nullptr;
    if (messagesKind_ == Messages::kWide) {
      created = WideMessageCollection::Create();
    } else {
      created = KeyedMessageCollection::Create();
    }
    TANDREL_RETURN_IF_NULL(created, E_OUTOFMEMORY);
    messages_ = win32::ComPtr<IDispatch>::Attach(created);
  }
  TANDREL_RETURN_IF_FAILED(setOrder_.Note(L"Messages"));
  return messages_.CopyTo(value);
}

STDMETHODIMP WideDescription::GetSetOrder(BSTR* order) { return setOrder_.Get(order); }

}  // namespace tandrel::variants
