// The module description object served by dmxchost.dll.
#include "ModuleDescription.h"

#include "HResult.h"

namespace tandrel::stub {

HRESULT ModuleDescription::GetText(const std::wstring& text, BSTR* value) const {
  TANDREL_RETURN_IF_NULL(value, E_POINTER);
  *value = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *value ? S_OK : E_OUTOFMEMORY;
}

HRESULT ModuleDescription::PutText(std::wstring& text, BSTR value, const wchar_t* name) {
  return win32::Guard([&]() -> HRESULT {
    std::wstring copy(value ? value : L"", value ? SysStringLen(value) : 0);
    TANDREL_RETURN_IF_FAILED(Note(name));
    text.swap(copy);
    return S_OK;
  });
}

HRESULT ModuleDescription::GetFlag(VARIANT_BOOL flag, VARIANT_BOOL* value) const {
  TANDREL_RETURN_IF_NULL(value, E_POINTER);
  *value = flag;
  return S_OK;
}

HRESULT ModuleDescription::PutFlag(VARIANT_BOOL& flag, VARIANT_BOOL value, const wchar_t* name) {
  TANDREL_RETURN_IF_FAILED(Note(name));
  flag = value;
  return S_OK;
}

HRESULT ModuleDescription::Note(const wchar_t* name) {
  return win32::Guard([&]() -> HRESULT {
    if (!setOrder_.empty()) setOrder_ += L',';
    setOrder_ += name;
    return S_OK;
  });
}

STDMETHODIMP ModuleDescription::get_PluginID(BSTR* value) { return GetText(pluginId_, value); }
STDMETHODIMP ModuleDescription::put_PluginID(BSTR value) {
  return PutText(pluginId_, value, L"PluginID");
}
STDMETHODIMP ModuleDescription::get_Name(BSTR* value) { return GetText(name_, value); }
STDMETHODIMP ModuleDescription::put_Name(BSTR value) { return PutText(name_, value, L"Name"); }
STDMETHODIMP ModuleDescription::get_FullName(BSTR* value) { return GetText(fullName_, value); }
STDMETHODIMP ModuleDescription::put_FullName(BSTR value) {
  return PutText(fullName_, value, L"FullName");
}
STDMETHODIMP ModuleDescription::get_Author(BSTR* value) { return GetText(author_, value); }
STDMETHODIMP ModuleDescription::put_Author(BSTR value) {
  return PutText(author_, value, L"Author");
}

STDMETHODIMP ModuleDescription::get_HostSlot(LONG* value) {
  TANDREL_RETURN_IF_NULL(value, E_POINTER);
  *value = hostSlot_;
  return S_OK;
}

STDMETHODIMP ModuleDescription::get_Visible(VARIANT_BOOL* value) {
  return GetFlag(visible_, value);
}
STDMETHODIMP ModuleDescription::put_Visible(VARIANT_BOOL value) {
  return PutFlag(visible_, value, L"Visible");
}
STDMETHODIMP ModuleDescription::get_Configurable(VARIANT_BOOL* value) {
  return GetFlag(configurable_, value);
}
STDMETHODIMP ModuleDescription::put_Configurable(VARIANT_BOOL value) {
  return PutFlag(configurable_, value, L"Configurable");
}

STDMETHODIMP ModuleDescription::get_ModuleKind(LONG* value) {
  TANDREL_RETURN_IF_NULL(value, E_POINTER);
  *value = moduleKind_;
  return S_OK;
}
STDMETHODIMP ModuleDescription::put_ModuleKind(LONG value) {
  TANDREL_RETURN_IF_FAILED(Note(L"ModuleKind"));
  moduleKind_ = value;
  return S_OK;
}

STDMETHODIMP ModuleDescription::get_ToolName(BSTR* value) { return GetText(toolName_, value); }
STDMETHODIMP ModuleDescription::put_ToolName(BSTR value) {
  return PutText(toolName_, value, L"ToolName");
}
STDMETHODIMP ModuleDescription::get_HostMenu(BSTR* value) { return GetText(hostMenu_, value); }

STDMETHODIMP ModuleDescription::get_Tool(IDispatch** value) { return tool_.CopyTo(value); }
STDMETHODIMP ModuleDescription::putref_Tool(IDispatch* value) {
  TANDREL_RETURN_IF_FAILED(Note(L"Tool"));
  tool_ = win32::ComPtr<IDispatch>(value);
  return S_OK;
}

STDMETHODIMP ModuleDescription::get_Dockable(VARIANT_BOOL* value) {
  return GetFlag(dockable_, value);
}
STDMETHODIMP ModuleDescription::put_Dockable(VARIANT_BOOL value) {
  return PutFlag(dockable_, value, L"Dockable");
}
STDMETHODIMP ModuleDescription::get_StartHidden(VARIANT_BOOL* value) {
  return GetFlag(startHidden_, value);
}
STDMETHODIMP ModuleDescription::put_StartHidden(VARIANT_BOOL value) {
  return PutFlag(startHidden_, value, L"StartHidden");
}
STDMETHODIMP ModuleDescription::get_ShowInToolbar(VARIANT_BOOL* value) {
  return GetFlag(showInToolbar_, value);
}
STDMETHODIMP ModuleDescription::put_ShowInToolbar(VARIANT_BOOL value) {
  return PutFlag(showInToolbar_, value, L"ShowInToolbar");
}
STDMETHODIMP ModuleDescription::get_Exclusive(VARIANT_BOOL* value) {
  return GetFlag(exclusive_, value);
}
STDMETHODIMP ModuleDescription::put_Exclusive(VARIANT_BOOL value) {
  return PutFlag(exclusive_, value, L"Exclusive");
}

STDMETHODIMP ModuleDescription::get_Messages(IMessageCollection** value) {
  TANDREL_RETURN_IF_NULL(value, E_POINTER);
  *value = nullptr;
  if (!messages_) {
    MessageCollection* created = MessageCollection::Create();
    TANDREL_RETURN_IF_NULL(created, E_OUTOFMEMORY);
    messages_ = win32::ComPtr<MessageCollection>::Attach(created);
  }
  TANDREL_RETURN_IF_FAILED(Note(L"Messages"));
  *value = messages_.get();
  (*value)->AddRef();
  return S_OK;
}

STDMETHODIMP ModuleDescription::GetSetOrder(BSTR* order) { return GetText(setOrder_, order); }

}  // namespace tandrel::stub
