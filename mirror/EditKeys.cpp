// Which keys edit the routes (see EditKeys.h).
#include "mirror/EditKeys.h"

namespace tandrel {

EditCommand CommandForKey(const KeyPress& press, bool textCanUndo) {
  if (!press.ctrl || press.alt) return EditCommand::None;
  if (press.key == kKeyY && !press.shift) return EditCommand::Redo;
  if (press.key != kKeyZ) return EditCommand::None;
  if (press.shift) return EditCommand::Redo;
  return textCanUndo ? EditCommand::None : EditCommand::Undo;
}

}  // namespace tandrel
