// The module description object served by dmxchost.dll.
#include "host/stub/ModuleDescription.h"

#include "win32/HResult.h"

namespace tandrel::stub {

// Holds the properties of a plug-in's description and records the order in which they are set.
// Getters copy out through CopyText or CopyNumber, which answer E_POINTER for a null
// out-parameter. Setters go through the shared SetOrder member, which notes the property name
// before the new value is stored, so a failed note leaves the old value in place. Messages has no
// setter, so reading it is what gets noted. GetSetOrder returns the accumulated names.
STDMETHODIMP ModuleDescription::get_PluginID(BSTR* value) { return CopyText(pluginId_, value); }
STDMETHODIMP ModuleDescription::put_PluginID(BSTR value) {
  // PutText turns a null BSTR into an empty text and keeps embedded nulls, since it copies by
  // SysStringLen.
  return setOrder_.PutText(pluginId_, value, L"PluginID");
}
STDMETHODIMP ModuleDescription::get_Name(BSTR* value) { return CopyText(name_, value); }
STDMETHODIMP ModuleDescription::put_Name(BSTR value) {
  return setOrder_.PutText(name_, value, L"Name");
}
STDMETHODIMP ModuleDescription::get_FullName(BSTR* value) { return CopyText(fullName_, value); }
STDMETHODIMP ModuleDescription::put_FullName(BSTR value) {
  return setOrder_.PutText(fullName_, value, L"FullName");
}
STDMETHODIMP ModuleDescription::get_Author(BSTR* value) { return CopyText(author_, value); }
STDMETHODIMP ModuleDescription::put_Author(BSTR value) {
  return setOrder_.PutText(author_, value, L"Author");
}

// There is no setter, so this reads the initial 0 and never appears in the set order.
STDMETHODIMP ModuleDescription::get_HostSlot(LONG* value) { return CopyNumber(hostSlot_, value); }

STDMETHODIMP ModuleDescription::get_Visible(VARIANT_BOOL* value) {
  return CopyNumber(visible_, value);
}
STDMETHODIMP ModuleDescription::put_Visible(VARIANT_BOOL value) {
  return setOrder_.PutNumber(visible_, value, L"Visible");
}
STDMETHODIMP ModuleDescription::get_Configurable(VARIANT_BOOL* value) {
  return CopyNumber(configurable_, value);
}
STDMETHODIMP ModuleDescription::put_Configurable(VARIANT_BOOL value) {
  return setOrder_.PutNumber(configurable_, value, L"Configurable");
}

STDMETHODIMP ModuleDescription::get_ModuleKind(LONG* value) {
  return CopyNumber(moduleKind_, value);
}
STDMETHODIMP ModuleDescription::put_ModuleKind(LONG value) {
  // The number is kept as given, without a range check.
  return setOrder_.PutNumber(moduleKind_, value, L"ModuleKind");
}

STDMETHODIMP ModuleDescription::get_ToolName(BSTR* value) { return CopyText(toolName_, value); }
STDMETHODIMP ModuleDescription::put_ToolName(BSTR value) {
  return setOrder_.PutText(toolName_, value, L"ToolName");
}
STDMETHODIMP ModuleDescription::get_HostMenu(BSTR* value) { return CopyText(hostMenu_, value); }

STDMETHODIMP ModuleDescription::get_Tool(IDispatch** value) { return tool_.CopyTo(value); }
STDMETHODIMP ModuleDescription::putref_Tool(IDispatch* value) {
  // Noted first, as in the other setters: if the name cannot be appended, the previous tool stays.
  TANDREL_RETURN_IF_FAILED(setOrder_.Note(L"Tool"));
  tool_ = win32::ComPtr<IDispatch>(value);
  return S_OK;
}

STDMETHODIMP ModuleDescription::get_Dockable(VARIANT_BOOL* value) {
  return CopyNumber(dockable_, value);
}
STDMETHODIMP ModuleDescription::put_Dockable(VARIANT_BOOL value) {
  return setOrder_.PutNumber(dockable_, value, L"Dockable");
}
STDMETHODIMP ModuleDescription::get_StartHidden(VARIANT_BOOL* value) {
  return CopyNumber(startHidden_, value);
}
STDMETHODIMP ModuleDescription::put_StartHidden(VARIANT_BOOL value) {
  return setOrder_.PutNumber(startHidden_, value, L"StartHidden");
}
STDMETHODIMP ModuleDescription::get_ShowInToolbar(VARIANT_BOOL* value) {
  return CopyNumber(showInToolbar_, value);
}
STDMETHODIMP ModuleDescription::put_ShowInToolbar(VARIANT_BOOL value) {
  return setOrder_.PutNumber(showInToolbar_, value, L"ShowInToolbar");
}
STDMETHODIMP ModuleDescription::get_Exclusive(VARIANT_BOOL* value) {
  return CopyNumber(exclusive_, value);
}
STDMETHODIMP ModuleDescription::put_Exclusive(VARIANT_BOOL value) {
  return setOrder_.PutNumber(exclusive_, value, L"Exclusive");
}

STDMETHODIMP ModuleDescription::get_Messages(IMessageCollection** value) {
  TANDREL_RETURN_IF_NULL(value, E_POINTER);
  *value = nullptr;
  // The collection is created on first request and then kept, so each caller adds to and reads
  // from the same one.
  if (!messages_) {
    MessageCollection* created = MessageCollection::Create();
    TANDREL_RETURN_IF_NULL(created, E_OUTOFMEMORY);
    messages_ = win32::ComPtr<MessageCollection>::Attach(created);
  }
  // Runs on each call, so two reads list Messages twice. It comes after creation, so running out
  // of memory there notes nothing; if the note itself fails, the caller gets null but the new
  // collection remains for the next call.
  TANDREL_RETURN_IF_FAILED(setOrder_.Note(L"Messages"));
  *value = messages_.get();
  (*value)->AddRef();
  // The reference added just above belongs to the caller, while messages_ keeps its own.
  return S_OK;
}

// Setting Name, then Visible, then Name again yields "Name,Visible,Name": repeats are kept, not
// merged.
STDMETHODIMP ModuleDescription::GetSetOrder(BSTR* order) { return setOrder_.Get(order); }

}  // namespace tandrel::stub
