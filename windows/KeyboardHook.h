// KeyboardHook: the plug-in's windows take their keys as dialog boxes do,
// inside whatever message loop the host runs. A host's loop (GetMessage or
// PeekMessage, TranslateMessage, DispatchMessage) calls IsDialogMessage for
// no window it does not know, so without this Tab, Enter and Esc would do
// nothing there. A WH_GETMESSAGE hook on the windows' thread sees each
// message as the loop takes it off the queue; a key message for one of the
// plug-in's windows or their controls gets that window's dialog keys there
// and then (FormWindow::TranslateKey, DialogKeys.h), and is turned into
// WM_NULL so that the host's loop passes it on without effect (its own
// accelerators included). Any other message goes on untouched.
//
// The hook is on only while one of the plug-in's windows is the active
// window, which is when keys can come to them: with a hook on, the system
// runs it for every message the thread takes (measured under Wine: some
// 80 us a message, a server call each), so while the host's own windows are
// active the plug-in costs their messages nothing. It is off for good when
// the windows' owner goes, before its windows and the library's code can go:
// the hook never runs without them.
#pragma once

#include <windows.h>

namespace tandrel::ui {

class FormWindow;

// Which of the plug-in's windows a top-level window is: null for any other
// window (the host's own, say), and for none.
class FormLookup {
 public:
  virtual FormWindow* FormOf(HWND window) const = 0;

 protected:
  ~FormLookup() = default;
};

class KeyboardHook {
 public:
  explicit KeyboardHook(const FormLookup& forms) : forms_(forms) {}
  ~KeyboardHook() { Remove(); }
  KeyboardHook(const KeyboardHook&) = delete;
  KeyboardHook& operator=(const KeyboardHook&) = delete;

  // One of the plug-in's windows was activated (active) or deactivated in
  // favour of other (null when that is another thread's). The hook goes on
  // with the first of them to become active, off when none is.
  void ActivationChanged(bool active, HWND other);

  // Installs the hook on the calling thread, the windows' thread, unless it
  // is installed. One hook per process: the plug-in has one session, whose
  // windows live on one thread. Returns whether it is installed; without it
  // the windows work with the mouse only.
  bool Install();
  // Removes it; call on the thread that installed it.
  void Remove();
  // Removes it for good: the windows are about to go, and destroying the
  // active one activates another of them, which must not install it again.
  void Close();

 private:
  static LRESULT CALLBACK OnGetMessage(int code, WPARAM removal, LPARAM message);

  const FormLookup& forms_;
  HHOOK hook_ = nullptr;
  bool closed_ = false;
};

}  // namespace tandrel::ui
