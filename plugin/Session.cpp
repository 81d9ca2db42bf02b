// The plug-in session: made at first use, ended by DllCanUnloadNow.
#include "plugin/Session.h"

#include <new>

#include "com/Module.h"
#include "plugin/TandrelTool.h"
#include "text/Texts.h"
#include "win32/HResult.h"
#include "windows/LanguageSetting.h"
#include "windows/ProjectData.h"

namespace tandrel::plugin {
namespace {

// A plain pointer: no static destructor may end the session at unload.
Session* g_session = nullptr;

HMODULE ReferenceThisLibrary() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                     reinterpret_cast<LPCWSTR>(&ReferenceThisLibrary), &module);
  return module;
}

// The last object of the plug-in is gone: the host has let go of it, with or
// without Term. End the session now if that is safe (a host may end COM and
// free the library without asking DllCanUnloadNow); if not, DllCanUnloadNow
// ends it later.
void OnLastObjectReleased() { Session::EndIfIdle(); }

}  // namespace

Session* Session::Get() {
  if (!g_session) {
    g_session = new (std::nothrow) Session();
    com::SetLastUnlockHandler(&OnLastObjectReleased);
  }
  return g_session;
}

bool Session::EndIfIdle() {
  if (!g_session) return true;
  if (g_session->engine_.depth() != 0 || !g_session->forms_.CanCloseNow()) return false;
  delete std::exchange(g_session, nullptr);
  return true;
}

// The language of this load is read here, when the host makes the first
// plug-in object, so a setting changed later waits for the next load; every
// window, message box and file dialog speaks it from then on.
Session::Session()
    : library_(ReferenceThisLibrary()),
      forms_(ui::FormDependencies{com::ModuleInstance(), state_, host_, host_}) {
  text::UseLanguage(ui::PluginLanguage());
}

// Members go in reverse: the windows first, then the host's service object.
Session::~Session() = default;

HRESULT Session::Report(int32_t channel, int32_t value) {
  // The lamp is the tool window's.
  ActivityLamp* lamp = nullptr;
  TANDREL_RETURN_IF_FAILED(forms_.Lamp(lamp));
  return engine_.Report(state_.table(), host_, *lamp, channel, value);
}

HRESULT Session::ShowConfiguration() { return forms_.ShowConfiguration(); }

HRESULT Session::Tool(win32::ComPtr<TandrelTool>& tool) {
  TANDREL_RETURN_IF_FAILED(forms_.MakeTool());
  if (tool_) {
    tool = win32::ComPtr<TandrelTool>(tool_);
    return S_OK;
  }
  ToolPort& port = *this;
  tool = win32::ComPtr<TandrelTool>::Attach(TandrelTool::Create(port));
  if (!tool) return E_OUTOFMEMORY;
  tool_ = tool.get();
  return S_OK;
}

HRESULT Session::ShowToolWindow() { return forms_.ShowTool(); }

void Session::HideToolWindow() { forms_.HideTool(); }

bool Session::ToolWindowVisible() const { return forms_.ToolVisible(); }

HRESULT Session::ToolWindowHandle(HWND& window) { return forms_.ToolHandle(window); }

ui::ProjectContext Session::Project() { return {state_, host_, forms_.ProjectViews()}; }

HRESULT Session::ClearProjectData() { return ui::ClearProjectData(Project()); }
HRESULT Session::LoadProjectData() { return ui::LoadProjectData(Project()); }
HRESULT Session::SaveProjectData() { return ui::SaveProjectData(Project()); }
bool Session::ProjectDataChanged() { return ui::AskToSaveProjectData(Project()); }

void Session::ToolReleased(const TandrelTool* tool) {
  if (tool_ == tool) tool_ = nullptr;
}

}  // namespace tandrel::plugin
