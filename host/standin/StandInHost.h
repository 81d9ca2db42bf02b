// StandInHost: drives a plug-in the way the lighting host does, for the
// host program and the Wine tests. The caller initialises COM
// (CoInitializeEx, COINIT_APARTMENTTHREADED) on the thread that uses it.
//
// What the host expects of a plug-in object:
//   - IDMXCPlugin and IDMXCModule (DMXCTypeLib 2.2), reached by QueryInterface.
//   - Init(HostInfo, HostVersion, Services) receives two empty VARIANTs and
//     the host's service object by reference (see ServiceObjects.h); True
//     means the plug-in accepted.
//   - MessageHandle(15, channel, value) tells it a channel changed, both for
//     changes the host makes and, from within MyStream.SetChannel, for the
//     changes the plug-in makes itself.
//   - ModuleInfo returns a DMXCTypeLib.ModuleDescription it filled in.
//
// The tool window contract: the object in ModuleDescription.Tool answers,
// late-bound by name through IDispatch,
//   Show()            shows the window
//   Hide()            hides it
//   Visible  (get)    VT_BOOL, whether it is shown
//   hWnd     (get)    the window handle as an integer (VT_I4 or VT_I8)
// The host calls nothing else on it by name; IDMXCTool (the project's data:
// ClearProjectData, LoadProjectData, SaveProjectData, AskToSaveProjectData)
// is reached by QueryInterface.
#pragma once

#include <windows.h>

#include <string>

#include "DMXCTypeLib.h"
#include "host/standin/HostServices.h"
#include "win32/ComPtr.h"

namespace tandrel::host {

class StandInHost {
 public:
  // Throws std::bad_alloc when the service objects cannot be made.
  StandInHost();
  ~StandInHost();
  StandInHost(const StandInHost&) = delete;
  StandInHost& operator=(const StandInHost&) = delete;

  HostServices& Services() { return services_; }
  CallLog& Log() { return services_.Log(); }
  const CallLog& Log() const { return services_.Log(); }

  // Creates the plug-in by ProgID (CLSIDFromProgID + CoCreateInstance).
  HRESULT LoadPlugin(const wchar_t* progId);
  // Takes a plug-in object made elsewhere (a test's fake); IDMXCModule is optional.
  HRESULT AttachPlugin(IUnknown* plugin);
  IDMXCPlugin* Plugin() const { return plugin_.get(); }

  // IDMXCPlugin calls. Each logs "host: Name()" before and the outcome after;
  // the VARIANT_BOOL answers come back as bool when asked for.
  HRESULT Init(bool* accepted = nullptr);
  HRESULT Enable(bool* result = nullptr);
  HRESULT Disable(bool* result = nullptr);
  HRESULT Configure(bool* result = nullptr);
  HRESULT Term(bool* result = nullptr);
  HRESULT PluginName(std::wstring& name);
  // What the last Init answered (false before any Init).
  bool InitAccepted() const { return initAccepted_; }

  // Reads IDMXCModule::ModuleInfo, and keeps its Tool for the calls below.
  HRESULT ModuleInfo(win32::ComPtr<IModuleDescription>& info);

  // A host-originated channel change (see HostServices::Report).
  HRESULT Report(long channel, long value, long* result = nullptr);
  long ChannelValue(long channel) const { return services_.ChannelValue(channel); }

  // The tool window, late-bound (reads ModuleInfo first if not yet read).
  // Tool fails with E_NOINTERFACE when the description holds no tool.
  HRESULT Tool(win32::ComPtr<IDispatch>& tool);
  HRESULT ShowTool();
  HRESULT HideTool();
  HRESULT ToolVisible(bool& visible);
  HRESULT ToolWindow(HWND& window);

  // The tool's project data, IDMXCTool reached by QueryInterface on the tool
  // (E_NOINTERFACE when it has none). Each logs "host: Tool.Name()" and,
  // when it fails, how.
  HRESULT ClearProjectData();
  HRESULT LoadProjectData();
  HRESULT SaveProjectData();
  HRESULT AskToSaveProjectData(bool& ask);

  // Lets go of the plug-in and everything read from it.
  void ReleasePlugin();

 private:
  using BoolCall = HRESULT (STDMETHODCALLTYPE IDMXCPlugin::*)(VARIANT_BOOL*);
  HRESULT CallBool(const char* name, BoolCall call, bool* result);
  HRESULT CallTool(const wchar_t* method);
  using ProjectCall = HRESULT (STDMETHODCALLTYPE IDMXCTool::*)();
  HRESULT CallProject(const char* name, ProjectCall call);
  HRESULT ProjectTool(win32::ComPtr<IDMXCTool>& tool);

  HostServices services_;
  win32::ComPtr<IDMXCPlugin> plugin_;
  win32::ComPtr<IDMXCModule> module_;
  win32::ComPtr<IDispatch> tool_;
  bool initAccepted_ = false;
};

}  // namespace tandrel::host
