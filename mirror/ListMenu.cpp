// The list's context menu (see ListMenu.h).
#include "mirror/ListMenu.h"

namespace tandrel {

std::vector<ListMenuItem> ListMenuItems(const ListMenuState& state) {
  using text::TextId;
  constexpr ListMenuItem kSeparator{};
  return {
      {EditCommand::AddRoute, TextId::MenuAdd, true},
      {EditCommand::ModifyLines, TextId::MenuModify, state.anySelected},
      {EditCommand::RemoveLines, TextId::MenuRemove, state.anySelected},
      kSeparator,
      {EditCommand::Undo, TextId::MenuUndo, state.canUndo},
      {EditCommand::Redo, TextId::MenuRedo, state.canRedo},
      kSeparator,
      {EditCommand::Find, TextId::MenuFind, true},
      {EditCommand::SelectAll, TextId::MenuSelectAll, state.anyLine},
  };
}

int32_t LineToSelectOnRightClick(int32_t line, bool lineSelected) {
  return line >= 0 && !lineSelected ? line : -1;
}

}  // namespace tandrel
