// PluginForms: the plug-in's four windows and the configuration window's find
// box, each made at its first use with
// what it needs (the shared state, the host's ports, the DLL's instance and
// the ports to the other windows it asks things of, FormPorts.h), kept hidden
// when closed, and destroyed together when the plug-in session ends. While
// one of them is active, they take the dialog keys in the host's message
// loop (KeyboardHook). The tool window, the configuration window and the
// route editor open side by side (PlaceForFirstShow). No window reaches anything through a global,
// and no window knows this class: the session alone includes it.
#pragma once

#include <windows.h>

#include <array>
#include <initializer_list>
#include <memory>

#include "mirror/HostPort.h"
#include "mirror/PluginState.h"
#include "windows/FormPorts.h"
#include "windows/FormWindow.h"
#include "windows/KeyboardHook.h"
#include "windows/ProjectData.h"

namespace tandrel::ui {

class TandrelForm;
class TandrelConf;
class TandrelConfDetail;
class TandrelHelp;
class FindBox;

// What the windows are given when they are made.
struct FormDependencies {
  HINSTANCE instance;  // the DLL: window classes, icons, pictures
  PluginState& state;
  HostPort& host;      // test mode's channel calls
  HostInfo& hostInfo;  // the channel count and the project folder
};

class PluginForms final : private SwitchPort,
                          private EditorPort,
                          private HelpPort,
                          private FindPort,
                          private RouteListPort,
                          private ProjectViewPort,
                          private FormLookup {
 public:
  explicit PluginForms(const FormDependencies& dependencies);
  // Turns the keyboard hook off for good, then destroys every window; call on
  // the windows' thread (see CanCloseNow).
  ~PluginForms();
  PluginForms(const PluginForms&) = delete;
  PluginForms& operator=(const PluginForms&) = delete;

  // The tool window, made hidden at its first use.
  HRESULT MakeTool();
  HRESULT ShowTool();
  void HideTool();
  bool ToolVisible() const;
  HRESULT ToolHandle(HWND& window);
  // The tool window's activity lamp, the window made first.
  HRESULT Lamp(ActivityLamp*& lamp);
  // Shows the configuration window. Making it first reads the host's channel
  // count; when that fails nothing is made and the shared state stays as it
  // was.
  HRESULT ShowConfiguration();
  // The windows a project's routes show in (ProjectData.h).
  ProjectViewPort& ProjectViews() { return *this; }

  // Whether the windows may be destroyed now: the caller runs on their thread
  // and none of their handlers is running further up the stack (a message box
  // of theirs, for instance, runs a message loop inside a handler).
  bool CanCloseNow() const;

 private:
  // Each window, made hidden at its first use.
  HRESULT Tool(TandrelForm*& form);
  HRESULT Configuration(TandrelConf*& conf);
  HRESULT Editor(TandrelConfDetail*& editor);
  HRESULT Help(TandrelHelp*& help);
  HRESULT Find(FindBox*& find);
  template <class Form, class... Arguments>
  HRESULT Make(std::unique_ptr<Form>& slot, Form*& form, Arguments&&... arguments);
  // Before form's first show in this session: beside the first shown
  // window of beside, within its monitor's work area, covering none of the
  // plug-in's shown windows where there is room (layout::PlaceBeside); where
  // none of them is shown, where the system or its kept place puts it. A
  // window shown before keeps the place it has, and one at a kept place
  // (keptPlace) keeps that unless it covers a shown window.
  void PlaceForFirstShow(FormWindow& form, std::initializer_list<const FormWindow*> beside,
                         bool keptPlace);
  // The windows, null where one was not made.
  std::array<FormWindow*, 5> Forms() const;
  // What each window gets from its owner (see FormWindow).
  FormFrame Frame() { return {dependencies_.instance, runningHandlers_, keyboard_}; }

  // SwitchPort
  HRESULT ApplySwitch(const SwitchUpdate& update) override;
  HRESULT ShowSwitch(const SwitchUpdate& update, bool checked) override;
  // EditorPort
  HRESULT MakeEditor() override;
  void ShowEditor(std::optional<EditorMode> mode, const RouteEntry* route) override;
  void ShowEditorForMany(const SharedFields& common, const std::vector<int32_t>& lines) override;
  void HideEditor() override;
  // HelpPort
  HRESULT ShowHelp() override;
  // FindPort
  HRESULT ShowFind() override;
  HRESULT FindNext() override;
  void HideFind() override;
  // RouteListPort
  RouteList* ExistingList() override;
  // ProjectViewPort
  HRESULT MakeConfiguration() override;
  HRESULT ShowProjectLoaded(KeptRoutes kept) override;
  HRESULT ShowProjectCleared() override;
  // The configuration window and the tool window's switch show what a
  // project's routes loaded or cleared left.
  HRESULT ShowProjectRoutes(TandrelConf& conf, const ProjectRoutesShown& shown);
  void ShowKeepingOff() override;
  // FormLookup
  FormWindow* FormOf(HWND window) const override;

  FormDependencies dependencies_;
  int runningHandlers_ = 0;  // the windows' handlers running on the stack
  // Outlives the windows, which tell it of their activation until they are
  // gone; closed before they go (see ~PluginForms).
  KeyboardHook keyboard_{static_cast<const FormLookup&>(*this)};
  // Destroyed in reverse: help, editor, find box, configuration (the find
  // box's owner), tool.
  std::unique_ptr<TandrelForm> tool_;
  std::unique_ptr<TandrelConf> conf_;
  std::unique_ptr<FindBox> find_;
  std::unique_ptr<TandrelConfDetail> editor_;
  std::unique_ptr<TandrelHelp> help_;
};

}  // namespace tandrel::ui
