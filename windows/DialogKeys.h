// DialogKeys: the keyboard of a dialog box for the plug-in's windows, which
// are plain top-level windows and get no dialog processing from the host's
// message loop (see KeyboardHook). Tab and Shift+Tab move the focus along the
// window's tab order (its WS_TABSTOP controls in creation order, wrapping
// round), out of the multi-line help text too, which would otherwise take the
// Tab. Enter presses the push button that has the focus, else the window's
// Enter button; Esc presses the window's Esc button. An open drop-down list
// keeps Enter and Esc (they choose and close), and a text box that takes new
// lines keeps Enter. Every other key gets the system's dialog processing
// (IsDialogMessage): arrows in lists, sliders and drop-downs, Space on check
// boxes and buttons, characters for the control with the focus.
#pragma once

#include <windows.h>

#include "mirror/EditKeys.h"

namespace tandrel::ui {

// The buttons that Enter and Esc press in a window; null where the key
// presses nothing. A disabled or hidden button is not pressed.
struct DialogButtons {
  HWND enter = nullptr;
  HWND escape = nullptr;
};

// message: a key message (WM_KEYFIRST..WM_KEYLAST) taken from the queue for
// window or one of its controls. Returns true when it was handled here (used,
// or translated and dispatched): the caller must not translate or dispatch it
// again.
bool HandleDialogKey(HWND window, const DialogButtons& buttons, MSG& message);

// The command a key message gives (CommandForKey), read with the keyboard's
// state and the focused control as they are now: a key pressed (WM_KEYDOWN)
// with the focus in a text box that can undo its typing leaves Ctrl+Z to
// it; list is the window's list of routes, if it has one.
// Shift+F10 comes as a system key (WM_SYSKEYDOWN) and counts too.
EditCommand EditCommandOf(const MSG& message, HWND list = nullptr);
// Whether message is the key-up of a key whose key-down opened list's
// context menu (IsContextMenuKeyUp), which is then taken as well.
bool IsContextMenuKeyUpOf(const MSG& message, HWND list);

}  // namespace tandrel::ui
