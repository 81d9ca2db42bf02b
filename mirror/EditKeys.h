// The keys that edit the routes in the configuration window and the route
// editor, taken before the dialog keys (Tab, Enter, Esc): which command a key
// press gives. Keys are Windows virtual-key codes; the windows turn a key
// message into one call here and run what comes back.
#pragma once

#include <cstdint>

namespace tandrel {

// The virtual-key codes read here.
inline constexpr uint32_t kKeyY = 'Y';
inline constexpr uint32_t kKeyZ = 'Z';

enum class EditCommand { None, Undo, Redo };

struct KeyPress {
  uint32_t key = 0;  // virtual-key code
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
};

// Ctrl+Z undoes the routes' last change, Ctrl+Y and Ctrl+Shift+Z make it
// again. A text box with the focus that holds typing it can undo
// (textCanUndo) keeps Ctrl+Z for that typing, as any text box does; Alt with
// any of them is the system's.
EditCommand CommandForKey(const KeyPress& press, bool textCanUndo);

}  // namespace tandrel
