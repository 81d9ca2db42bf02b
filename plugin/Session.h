// Session: the loaded plug-in's one owner of everything that outlives a call:
// the shared state, the mirror engine, the connection to the host's service
// object and the four windows. Made when the class factory makes the first
// plug-in object, which gets it then; the tool object gets a port to its
// window (ToolPort). Nothing else reaches it. Ended once nothing outside
// holds one of the plug-in's objects: right when the last one goes, if that
// happens on the windows' thread outside their handlers, else by
// DllCanUnloadNow; never from DllMain. Until it ends it holds a reference to
// the library, so no window can outlive the code behind it.
#pragma once

#include <oaidl.h>

#include <cstdint>

#include "mirror/MirrorEngine.h"
#include "mirror/PluginState.h"
#include "plugin/HostClient.h"
#include "plugin/TandrelTool.h"
#include "win32/ComPtr.h"
#include "win32/UniqueHandle.h"
#include "windows/PluginForms.h"

namespace tandrel::plugin {

class Session final : private ToolPort {
 public:
  // The session, made at its first use; null when it cannot be made. For the
  // class factory, which hands it to each plug-in object it makes.
  static Session* Get();
  // Ends the session when its windows can go now (it is on their thread and
  // none of their handlers runs): the windows are destroyed, then the host's
  // service object is let go. Returns whether no session is left. The caller
  // makes sure that nothing outside holds an object of the plug-in.
  static bool EndIfIdle();

  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Init: the host's service object, replacing any earlier one.
  void SetHostServices(IDispatch* services) { host_.SetServices(services); }
  // Whether message 15 goes to the engine (the tool window's switch).
  bool MirroringOn() const { return state_.PluginActive; }
  // One reported channel change: MessageHandle -> engine -> host.
  HRESULT Report(int32_t channel, int32_t value);
  // Configure: shows the configuration window, making it first.
  HRESULT ShowConfiguration();
  // The tool object the host gets in the module description (its window made
  // first). While the host holds it, every call hands out the same object.
  HRESULT Tool(win32::ComPtr<TandrelTool>& tool);

 private:
  Session();
  ~Session();

  // ToolPort: the tool object's way to its window.
  HRESULT ShowToolWindow() override;
  void HideToolWindow() override;
  bool ToolWindowVisible() const override;
  HRESULT ToolWindowHandle(HWND& window) override;
  HRESULT ClearProjectData() override;
  HRESULT LoadProjectData() override;
  HRESULT SaveProjectData() override;
  bool ProjectDataChanged() override;
  void ToolReleased(const TandrelTool* tool) override;
  // What the host's project calls reach.
  ui::ProjectContext Project();

  // A reference to this library, so that a host that frees it without asking
  // DllCanUnloadNow first leaves the windows' code in place. Declared first
  // so it goes last.
  win32::UniqueModule library_;
  PluginState state_;
  MirrorEngine engine_;
  HostClient host_;
  ui::PluginForms forms_;
  TandrelTool* tool_ = nullptr;  // not owned: the host holds it
};

}  // namespace tandrel::plugin
