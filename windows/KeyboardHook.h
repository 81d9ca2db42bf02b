// KeyboardHook: the plug-in's windows take their keys as dialog boxes do,
// inside whatever message loop the host runs. A host's loop (GetMessage or
// PeekMessage, TranslateMessage, DispatchMessage) calls IsDialogMessage for
// no window it does not know, so without this Tab, Enter and Esc would do
// nothing there. A WH_GETMESSAGE hook on the windows' thread sees each
// message as the loop takes it off the queue; a key message for one of the
// plug-in's windows or their controls gets that window's dialog keys there
// and then (FormWindow::TranslateKey, DialogKeys.h), and is turned into
// WM_NULL so that the host's loop passes it on without effect (its own
// accelerators included). Any other message, and every key of the host's own
// windows, goes on untouched, after a message-number test and, for a key, a
// look at which top-level window it is for.
//
// Installed with the first window; removed when PluginForms goes, before its
// windows and the library's code can go, so the hook never runs without them.
#pragma once

#include <windows.h>

namespace tandrel::ui {

class PluginForms;

class KeyboardHook {
 public:
  explicit KeyboardHook(PluginForms& forms) : forms_(forms) {}
  ~KeyboardHook() { Remove(); }
  KeyboardHook(const KeyboardHook&) = delete;
  KeyboardHook& operator=(const KeyboardHook&) = delete;

  // Installs the hook on the calling thread, the windows' thread, unless it
  // is installed. One hook per process: the plug-in has one session, whose
  // windows live on one thread. Returns whether it is installed; without it
  // the windows work with the mouse only.
  bool Install();
  // Removes it; call on the thread that installed it.
  void Remove();

 private:
  static LRESULT CALLBACK OnGetMessage(int code, WPARAM removal, LPARAM message);

  PluginForms& forms_;
  HHOOK hook_ = nullptr;
};

}  // namespace tandrel::ui
