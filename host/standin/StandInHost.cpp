// The stand-in host's side of the plug-in contract.
#include "host/standin/StandInHost.h"

#include "com/DispatchClient.h"
#include "com/Variant.h"
#include "host/standin/Text.h"
#include "win32/HResult.h"

namespace tandrel::host {

// Drives one plug-in through its contract and logs what the host asks of it. LoadPlugin creates
// the plug-in by ProgID and hands it to AttachPlugin, which also takes one that already exists;
// Init and the calls that follow then use the stored pointers. Calls on the tool first go through
// Tool, which gets it from the module description when needed and keeps it. Logged calls write a
// line first, run the plug-in inside a CallLog::Nesting scope and then log the outcome or failure.
// ReleasePlugin drops everything again.
StandInHost::StandInHost() = default;

StandInHost::~StandInHost() { ReleasePlugin(); }

// Each step runs only if the one before succeeded, so a single line at the end reports whichever
// failed. COM must already be initialised on this thread. A plug-in attached earlier stays in
// place when creation fails, because only AttachPlugin releases it.
HRESULT StandInHost::LoadPlugin(const wchar_t* progId) {
  TANDREL_RETURN_IF_NULL(progId, E_POINTER);
  return win32::Guard([&]() -> HRESULT {
    CallLog& log = Log();
    if (log.Recording()) log.Add("host: create " + Utf8(std::wstring(progId)));
    CLSID clsid{};
    HRESULT hr = CLSIDFromProgID(progId, &clsid);
    win32::ComPtr<IUnknown> object;
    if (SUCCEEDED(hr)) {
      hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.put_void());
    }
    if (SUCCEEDED(hr)) hr = AttachPlugin(object.get());
    if (FAILED(hr) && log.Recording()) log.Add("host: create failed: " + HResultText(hr));
    return hr;
  });
}

// Releases the previous plug-in first, so a failure here leaves the host with none. The caller
// must hold its own reference to plugin for the length of the call, as the one released may be the
// same object.
HRESULT StandInHost::AttachPlugin(IUnknown* plugin) {
  TANDREL_RETURN_IF_NULL(plugin, E_POINTER);
  ReleasePlugin();
  win32::ComPtr<IUnknown> object(plugin);
  win32::ComPtr<IDMXCPlugin> asPlugin;
  TANDREL_RETURN_IF_FAILED(object.As(asPlugin));
  win32::ComPtr<IDMXCModule> asModule;
  // The module interface is optional: without it the plug-in still attaches, and ModuleInfo
  // answers E_NOINTERFACE.
  if (FAILED(object.As(asModule))) asModule.reset();
  plugin_ = asPlugin;
  module_ = asModule;
  // Passes a plain pointer, so it comes after plugin_ holds its reference; ReleasePlugin withdraws
  // it before that reference goes.
  services_.AttachPlugin(plugin_.get());
  return S_OK;
}

HRESULT StandInHost::Init(bool* accepted) {
  // Cleared before the first return, so accepted is false on each failing path.
  if (accepted) *accepted = false;
  TANDREL_RETURN_IF_NULL(plugin_, E_UNEXPECTED);
  return win32::Guard([&]() -> HRESULT {
    CallLog& log = Log();
    if (log.Recording()) log.Add("host: Init()");
    com::Variant hostInfo, hostVersion;
    // [in, out]: the plug-in may replace the reference; whatever is in the
    // slot afterwards is ours to release.
    IDispatch* services = services_.Dispatch();
    services->AddRef();
    VARIANT_BOOL answer = VARIANT_FALSE;
    HRESULT hr;
    {
      CallLog::Nesting nesting(log);
      hr = plugin_->Init(hostInfo.get(), hostVersion.get(), &services, &answer);
    }
    // The slot is null if the plug-in cleared it.
    if (services) services->Release();
    // Refusing is not failing: a plug-in that returns S_OK with VARIANT_FALSE gives S_OK here and
    // accepted false, so callers need to look at both.
    initAccepted_ = SUCCEEDED(hr) && answer != VARIANT_FALSE;
    if (log.Recording()) {
      log.Add(SUCCEEDED(hr) ? std::string("host: Init() = ") + BoolText(initAccepted_)
                            : "host: Init() failed: " + HResultText(hr));
    }
    if (accepted) *accepted = initAccepted_;
    return hr;
  });
}

// The shared body of Enable, Disable, Configure and Term. call selects the method through a member
// pointer, and name appears only in the log.
HRESULT StandInHost::CallBool(const char* name, BoolCall call, bool* result) {
  if (result) *result = false;
  TANDREL_RETURN_IF_NULL(plugin_, E_UNEXPECTED);
  return win32::Guard([&]() -> HRESULT {
    CallLog& log = Log();
    const std::string callText = std::string("host: ") + name + "()";
    if (log.Recording()) log.Add(callText);
    VARIANT_BOOL answer = VARIANT_FALSE;
    HRESULT hr;
    {
      CallLog::Nesting nesting(log);
      hr = (plugin_.get()->*call)(&answer);
    }
    if (log.Recording()) {
      log.Add(SUCCEEDED(hr) ? callText + " = " + BoolText(answer != VARIANT_FALSE)
                            : callText + " failed: " + HResultText(hr));
    }
    // A failing call may still have written to answer, so result then keeps the false set at the
    // start.
    if (result && SUCCEEDED(hr)) *result = answer != VARIANT_FALSE;
    return hr;
  });
}

HRESULT StandInHost::Enable(bool* result) {
  return CallBool("Enable", &IDMXCPlugin::Enable, result);
}
HRESULT StandInHost::Disable(bool* result) {
  return CallBool("Disable", &IDMXCPlugin::Disable, result);
}
HRESULT StandInHost::Configure(bool* result) {
  return CallBool("Configure", &IDMXCPlugin::Configure, result);
}
HRESULT StandInHost::Term(bool* result) { return CallBool("Term", &IDMXCPlugin::Term, result); }

HRESULT StandInHost::PluginName(std::wstring& name) {
  name.clear();
  TANDREL_RETURN_IF_NULL(plugin_, E_UNEXPECTED);
  return win32::Guard([&]() -> HRESULT {
    com::Bstr text;
    TANDREL_RETURN_IF_FAILED(plugin_->get_PluginName(text.put()));
    // A null BSTR is a valid empty string, but assign needs a real pointer, so L"" takes its place
    // with length 0.
    name.assign(text.get() ? text.get() : L"", text.length());
    return S_OK;
  });
}

// Asks the plug-in anew on each call and replaces the stored tool. tool_ is assigned only after
// get_Tool succeeds, so a failure keeps the earlier one.
HRESULT StandInHost::ModuleInfo(win32::ComPtr<IModuleDescription>& info) {
  info.reset();
  TANDREL_RETURN_IF_NULL(module_, E_NOINTERFACE);
  TANDREL_RETURN_IF_FAILED(module_->get_ModuleInfo(info.put()));
  // Catches a plug-in that reports success without giving an object.
  TANDREL_RETURN_IF_NULL(info, E_POINTER);
  win32::ComPtr<IDispatch> tool;
  TANDREL_RETURN_IF_FAILED(info->get_Tool(tool.put()));
  tool_ = tool;
  return S_OK;
}

HRESULT StandInHost::Report(long channel, long value, long* result) {
  return services_.Report(channel, value, result);
}

HRESULT StandInHost::Tool(win32::ComPtr<IDispatch>& tool) {
  if (!tool_) {
    win32::ComPtr<IModuleDescription> info;
    TANDREL_RETURN_IF_FAILED(ModuleInfo(info));
  }
  tool = tool_;
  // get_Tool may succeed with a null tool. The caller then gets E_NOINTERFACE, and the next call
  // asks the plug-in again.
  return tool ? S_OK : E_NOINTERFACE;
}

// Calls the method by name, so the tool needs nothing beyond IDispatch. When there is no tool the
// call ends before anything is logged.
HRESULT StandInHost::CallTool(const wchar_t* method) {
  win32::ComPtr<IDispatch> tool;
  TANDREL_RETURN_IF_FAILED(Tool(tool));
  return win32::Guard([&]() -> HRESULT {
    CallLog& log = Log();
    const std::string callText = "host: Tool." + Utf8(std::wstring(method)) + "()";
    if (log.Recording()) log.Add(callText);
    HRESULT hr;
    {
      CallLog::Nesting nesting(log);
      hr = com::DispatchClient(tool.get()).Call(method, {}, nullptr);
    }
    if (FAILED(hr) && log.Recording()) log.Add(callText + " failed: " + HResultText(hr));
    return hr;
  });
}

HRESULT StandInHost::ShowTool() { return CallTool(L"Show"); }
HRESULT StandInHost::HideTool() { return CallTool(L"Hide"); }

HRESULT StandInHost::ToolVisible(bool& visible) {
  visible = false;
  win32::ComPtr<IDispatch> tool;
  TANDREL_RETURN_IF_FAILED(Tool(tool));
  com::Variant value, flag;
  TANDREL_RETURN_IF_FAILED(com::DispatchClient(tool.get()).Get(L"Visible", value.get()));
  // The tool may answer with another type, such as a VT_I4 of 1, which converts to true.
  TANDREL_RETURN_IF_FAILED(VariantChangeType(flag.get(), value.get(), 0, VT_BOOL));
  visible = V_BOOL(flag.get()) != VARIANT_FALSE;
  return S_OK;
}

HRESULT StandInHost::ToolWindow(HWND& window) {
  window = nullptr;
  win32::ComPtr<IDispatch> tool;
  TANDREL_RETURN_IF_FAILED(Tool(tool));
  com::Variant value, handle;
  TANDREL_RETURN_IF_FAILED(com::DispatchClient(tool.get()).Get(L"hWnd", value.get()));
  // 64 bits hold a window handle of either process size; the cast through INT_PTR then narrows it
  // to the pointer's width.
  TANDREL_RETURN_IF_FAILED(VariantChangeType(handle.get(), value.get(), 0, VT_I8));
  window = reinterpret_cast<HWND>(static_cast<INT_PTR>(V_I8(handle.get())));
  return S_OK;
}

HRESULT StandInHost::ProjectTool(win32::ComPtr<IDMXCTool>& tool) {
  win32::ComPtr<IDispatch> dispatch;
  TANDREL_RETURN_IF_FAILED(Tool(dispatch));
  return dispatch.As(tool);
}

// Unlike CallTool this goes through the IDMXCTool interface, so a tool that offers only IDispatch
// fails in ProjectTool and nothing is logged. These methods have no answer, so success adds no
// second line.
HRESULT StandInHost::CallProject(const char* name, ProjectCall call) {
  win32::ComPtr<IDMXCTool> tool;
  TANDREL_RETURN_IF_FAILED(ProjectTool(tool));
  return win32::Guard([&]() -> HRESULT {
    CallLog& log = Log();
    const std::string callText = std::string("host: Tool.") + name + "()";
    if (log.Recording()) log.Add(callText);
    HRESULT hr;
    {
      CallLog::Nesting nesting(log);
      hr = (tool.get()->*call)();
    }
    if (FAILED(hr) && log.Recording()) log.Add(callText + " failed: " + HResultText(hr));
    return hr;
  });
}

HRESULT StandInHost::ClearProjectData() {
  return CallProject("ClearProjectData", &IDMXCTool::ClearProjectData);
}
HRESULT StandInHost::LoadProjectData() {
  return CallProject("LoadProjectData", &IDMXCTool::LoadProjectData);
}
HRESULT StandInHost::SaveProjectData() {
  return CallProject("SaveProjectData", &IDMXCTool::SaveProjectData);
}

// Does for a tool method what CallBool does for the plug-in's own. ask is true only when the call
// succeeded and the tool said yes.
HRESULT StandInHost::AskToSaveProjectData(bool& ask) {
  ask = false;
  win32::ComPtr<IDMXCTool> tool;
  TANDREL_RETURN_IF_FAILED(ProjectTool(tool));
  return win32::Guard([&]() -> HRESULT {
    CallLog& log = Log();
    const std::string callText = "host: Tool.AskToSaveProjectData()";
    if (log.Recording()) log.Add(callText);
    VARIANT_BOOL answer = VARIANT_FALSE;
    HRESULT hr;
    {
      CallLog::Nesting nesting(log);
      hr = tool->AskToSaveProjectData(&answer);
    }
    if (log.Recording()) {
      log.Add(SUCCEEDED(hr) ? callText + " = " + BoolText(answer != VARIANT_FALSE)
                            : callText + " failed: " + HResultText(hr));
    }
    ask = SUCCEEDED(hr) && answer != VARIANT_FALSE;
    return hr;
  });
}

// Detaches the services first, so they are not left with a pointer to a plug-in that is gone, then
// lets go of the tool and module before the plug-in itself. It does not call Term; a caller that
// wants the plug-in told must do that beforehand. With nothing attached it only resets empty
// pointers.
void StandInHost::ReleasePlugin() {
  services_.AttachPlugin(nullptr);
  tool_.reset();
  module_.reset();
  plugin_.reset();
  initAccepted_ = false;
}

}  // namespace tandrel::host
