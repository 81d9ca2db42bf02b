// Builds the module description for the host. The description is the host's
// object, laid out as the host decides: it is reached through IDispatch only
// and every member by name (com::DispatchClient), so a host whose interface
// differs from our declaration makes ModuleInfo fail, never call a wrong slot.
#include "plugin/ModuleInfo.h"

#include "com/DispatchClient.h"
#include "com/Variant.h"
#include "mirror/Limits.h"
#include "win32/ComPtr.h"
#include "win32/HResult.h"

namespace tandrel::plugin {
namespace {

using com::Variant;

// One property the plug-in sets, and what it sets it to.
struct Setting {
  enum Kind { kText, kFlag, kNumber, kToolWindow } kind;
  const wchar_t* name;
  const wchar_t* text;  // kText
  LONG number;          // kFlag (true or false), kNumber
};

// In the order the host's interface lists them, which is the order the host
// expects them set in.
constexpr Setting kSettings[] = {
    {Setting::kText, L"PluginID", kPluginId, 0},
    {Setting::kText, L"Name", kModuleName, 0},
    {Setting::kText, L"FullName", kModuleFullName, 0},
    {Setting::kText, L"Author", kAuthor, 0},
    {Setting::kFlag, L"Visible", nullptr, true},
    {Setting::kFlag, L"Configurable", nullptr, true},
    {Setting::kNumber, L"ModuleKind", nullptr, kModuleKind},
    {Setting::kText, L"ToolName", kToolName, 0},
    {Setting::kToolWindow, L"Tool", nullptr, 0},
    {Setting::kFlag, L"Dockable", nullptr, false},
    {Setting::kFlag, L"StartHidden", nullptr, false},
    {Setting::kFlag, L"ShowInToolbar", nullptr, true},
    {Setting::kFlag, L"Exclusive", nullptr, false},
};

// The value of setting, into value (which owns any string).
HRESULT ValueOf(const Setting& setting, IDispatch* tool, VARIANT* value) {
  switch (setting.kind) {
    case Setting::kText:
      V_VT(value) = VT_BSTR;
      V_BSTR(value) = SysAllocString(setting.text);
      return V_BSTR(value) ? S_OK : E_OUTOFMEMORY;
    case Setting::kFlag:
      V_VT(value) = VT_BOOL;
      V_BOOL(value) = setting.number ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    case Setting::kNumber:
      V_VT(value) = VT_I4;
      V_I4(value) = setting.number;
      return S_OK;
    case Setting::kToolWindow:
      V_VT(value) = VT_DISPATCH;
      V_DISPATCH(value) = tool;
      if (tool) tool->AddRef();
      return S_OK;
  }
  return E_UNEXPECTED;
}

}  // namespace

HRESULT BuildModuleInfo(IDispatch* tool, IModuleDescription** info) {
  TANDREL_RETURN_IF_NULL(info, E_POINTER);
  *info = nullptr;
  return win32::Guard([&]() -> HRESULT {
    // In-process from the host's DLL, or served by the host's own process.
    win32::ComPtr<IDispatch> object;
    TANDREL_RETURN_IF_FAILED(CoCreateInstance(CLSID_ModuleDescription, nullptr,
                                              CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                              IID_IDispatch, object.put_void()));
    TANDREL_RETURN_IF_NULL(object, E_POINTER);
    com::DispatchClient description(object.get());
    for (const Setting& setting : kSettings) {
      Variant value;
      TANDREL_RETURN_IF_FAILED(ValueOf(setting, tool, value.get()));
      TANDREL_RETURN_IF_FAILED(description.Put(setting.name, *value.get()));
    }
    win32::ComPtr<IDispatch> messages;
    TANDREL_RETURN_IF_FAILED(description.GetObjectProperty(L"Messages", messages.put()));
    com::DispatchClient collection(messages.get());
    TANDREL_RETURN_IF_FAILED(
        collection.Call(L"Add", {com::Int32Argument(kChannelChangedMessage)}, nullptr));
    // The host gets its own object back as the interface the object gives
    // for the identifier the host's contract names. An object that gives
    // none is refused: handed on as some other interface, the host would
    // call it through slots it does not have. A description that failed
    // half-way is released with object.
    win32::ComPtr<IModuleDescription> described;
    TANDREL_RETURN_IF_FAILED(object->QueryInterface(IID_IModuleDescription, described.put_void()));
    TANDREL_RETURN_IF_NULL(described, E_NOINTERFACE);
    *info = described.Detach();
    return S_OK;
  });
}

}  // namespace tandrel::plugin
