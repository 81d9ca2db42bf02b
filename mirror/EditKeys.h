// The keys that edit the routes in the configuration window and the route
// editor, and those that find routes and open the list's context menu, taken
// before the dialog keys (Tab, Enter, Esc): which command a key press gives. Keys are Windows
// virtual-key codes; the windows turn a key message into one call here and run what comes back.
#pragma once

#include <cstdint>

namespace tandrel {

// The virtual-key codes read here.
inline constexpr uint32_t kKeyReturn = 0x0D;
inline constexpr uint32_t kKeyDelete = 0x2E;
inline constexpr uint32_t kKeyApps = 0x5D;  // the menu key
inline constexpr uint32_t kKeyF3 = 0x72;
inline constexpr uint32_t kKeyF10 = 0x79;
inline constexpr uint32_t kKeyA = 'A';
inline constexpr uint32_t kKeyF = 'F';
inline constexpr uint32_t kKeyY = 'Y';
inline constexpr uint32_t kKeyZ = 'Z';

enum class EditCommand {
  None,
  Undo,
  Redo,
  SelectAll,    // every line of the list
  RemoveLines,  // the selected lines, as "-" removes them
  ModifyLines,  // the selected lines, as a double-click opens them
  Find,         // the find box, its text selected
  FindNext,     // the focus to the next line the find box's text finds
  ContextMenu,  // the list's context menu, at the focused line
  AddRoute,     // the route editor for a new route, as "+" opens it (no key)
};

struct KeyPress {
  uint32_t key = 0;  // virtual-key code
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
};

// Where the key comes.
struct KeyPlace {
  bool textCanUndo = false;  // a text box with the focus holds typing it can undo
  bool onList = false;       // the configuration window's list has the focus
};

// Ctrl+Z undoes the routes' last change, Ctrl+Y and Ctrl+Shift+Z make it
// again; a text box that can undo its typing keeps Ctrl+Z for that, as any
// text box does. Ctrl+A selects every line. On the list, Delete removes the
// selected lines and Enter opens them in the route editor (Shift with either
// is the same key; Ctrl or Alt with them is not). Ctrl+F finds, F3 finds the
// next, wherever the key comes (Ctrl+F in a text box too, as in any
// program; the window decides where finding means something). On the list,
// Shift+F10 and the menu key open its context menu, as the system's own
// lists do. Alt with any of them (AltGr included) is the system's.
EditCommand CommandForKey(const KeyPress& press, const KeyPlace& place);

// The key-up of a key whose key-down opens the context menu on the list (the
// menu key, Shift+F10): it is taken as well, so the system does not act on
// it a second time (a window's default handling opens the menu on the menu
// key's key-up where the system does that, and F10's key-up enters the
// window's menu).
bool IsContextMenuKeyUp(const KeyPress& release, const KeyPlace& place);

}  // namespace tandrel
