// Which keys edit the routes (see EditKeys.h).
#include "mirror/EditKeys.h"

namespace tandrel {

EditCommand CommandForKey(const KeyPress& press, const KeyPlace& place) {
  if (press.alt) return EditCommand::None;
  if (!press.ctrl) {
    if (!place.onList) return EditCommand::None;
    if (press.key == kKeyDelete) return EditCommand::RemoveLines;
    if (press.key == kKeyReturn) return EditCommand::ModifyLines;
    return EditCommand::None;
  }
  if (press.shift) return press.key == kKeyZ ? EditCommand::Redo : EditCommand::None;
  switch (press.key) {
    case kKeyY:
      return EditCommand::Redo;
    case kKeyZ:
      return place.textCanUndo ? EditCommand::None : EditCommand::Undo;
    case kKeyA:
      return EditCommand::SelectAll;
    default:
      return EditCommand::None;
  }
}

}  // namespace tandrel
