// Which keys edit the routes (see EditKeys.h).
#include "mirror/EditKeys.h"

namespace tandrel {

EditCommand CommandForKey(const KeyPress& press, const KeyPlace& place) {
  if (press.alt) return EditCommand::None;
  if (!press.ctrl) {
    if (press.key == kKeyF3 && !press.shift) return EditCommand::FindNext;
    if (!place.onList) return EditCommand::None;
    if (press.key == kKeyDelete) return EditCommand::RemoveLines;
    if (press.key == kKeyReturn) return EditCommand::ModifyLines;
    if (press.key == kKeyApps && !press.shift) return EditCommand::ContextMenu;
    if (press.key == kKeyF10 && press.shift) return EditCommand::ContextMenu;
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
    case kKeyF:
      return EditCommand::Find;
    default:
      return EditCommand::None;
  }
}

bool IsContextMenuKeyUp(const KeyPress& release, const KeyPlace& place) {
  if (!place.onList || release.ctrl || release.alt) return false;
  return release.key == kKeyApps || (release.key == kKeyF10 && release.shift);
}

}  // namespace tandrel
