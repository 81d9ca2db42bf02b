// PluginForms: the plug-in's four windows, each made at its first use with
// what it needs (the shared state, the host's ports, the DLL's instance and
// the other windows it opens), kept hidden when closed, and destroyed together
// when the plug-in session ends. While one of them is active, they take the
// dialog keys in the host's message loop (KeyboardHook). No window reaches
// anything through a global.
#pragma once

#include <windows.h>

#include <array>
#include <memory>

#include "mirror/HostPort.h"
#include "mirror/PluginState.h"
#include "windows/FormWindow.h"
#include "windows/KeyboardHook.h"

namespace tandrel::ui {

class TandrelForm;
class TandrelConf;
class TandrelConfDetail;
class TandrelHelp;

// What the windows are given when they are made.
struct FormDependencies {
  HINSTANCE instance;  // the DLL: window classes, icons, pictures
  PluginState& state;
  HostPort& host;      // test mode's channel calls
  HostInfo& hostInfo;  // the channel count and the project folder
};

class PluginForms {
 public:
  explicit PluginForms(const FormDependencies& dependencies);
  // Turns the keyboard hook off for good, then destroys every window; call on
  // the windows' thread (see CanCloseNow).
  ~PluginForms();
  PluginForms(const PluginForms&) = delete;
  PluginForms& operator=(const PluginForms&) = delete;

  // Each window, made hidden at its first use. Making the configuration
  // window first reads the host's channel count; when that fails nothing is
  // made and the shared state stays as it was.
  HRESULT Tool(TandrelForm*& form);
  HRESULT Configuration(TandrelConf*& conf);
  HRESULT Editor(TandrelConfDetail*& editor);
  HRESULT Help(TandrelHelp*& help);
  // The window if it was made, else null; makes nothing.
  TandrelForm* ExistingTool() const { return tool_.get(); }
  TandrelConf* ExistingConfiguration() const { return conf_.get(); }
  TandrelConfDetail* ExistingEditor() const { return editor_.get(); }
  // The plug-in window whose top-level window handle is window; null for any
  // other window (the host's own, say).
  FormWindow* FormOf(HWND window) const;

  // Whether the windows may be destroyed now: the caller runs on their thread
  // and none of their handlers is running further up the stack (a message box
  // of theirs, for instance, runs a message loop inside a handler).
  bool CanCloseNow() const;

  const FormDependencies& dependencies() const { return dependencies_; }
  // What each window gets from its owner (see FormWindow).
  FormFrame frame() { return {dependencies_.instance, runningHandlers_, keyboard_}; }

 private:
  template <class Form>
  HRESULT Make(std::unique_ptr<Form>& slot, Form*& form);
  // The windows, null where one was not made.
  std::array<FormWindow*, 4> Forms() const;

  FormDependencies dependencies_;
  int runningHandlers_ = 0;  // the windows' handlers running on the stack
  // Outlives the windows, which tell it of their activation until they are
  // gone; closed before they go (see ~PluginForms).
  KeyboardHook keyboard_{*this};
  // Destroyed in reverse: help, editor, configuration, tool.
  std::unique_ptr<TandrelForm> tool_;
  std::unique_ptr<TandrelConf> conf_;
  std::unique_ptr<TandrelConfDetail> editor_;
  std::unique_ptr<TandrelHelp> help_;
};

}  // namespace tandrel::ui
