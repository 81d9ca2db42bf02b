// The configuration window's list's context menu: its items, in order, each
// the command its key or button runs, and which of them can act now; and
// which lines a right click leaves selected.
#pragma once

#include <cstdint>
#include <vector>

#include "mirror/EditKeys.h"
#include "text/Texts.h"

namespace tandrel {

// What the items' states depend on.
struct ListMenuState {
  bool anyLine = false;      // the list holds lines
  bool anySelected = false;  // a line is selected
  bool canUndo = false;      // tandrel::RouteList::CanUndo
  bool canRedo = false;
};

struct ListMenuItem {
  EditCommand command = EditCommand::None;  // None: a separator
  text::TextId text{};  // the item's text, its key after a tab ("&Undo\tCtrl+Z")
  bool enabled = false;
};

// Add, Modify, Remove; Undo, Redo; Find, Select all (separators between the
// groups). Modify and Remove need a selected line, Undo and Redo a step to
// undo or redo, Select all a line; Add and Find can always act.
std::vector<ListMenuItem> ListMenuItems(const ListMenuState& state);

// A right click at line (-1: below the last line) selects that line alone
// first where it is not selected, as Explorer does, and keeps the selection
// where it is: the line to select alone, else -1.
int32_t LineToSelectOnRightClick(int32_t line, bool lineSelected);

}  // namespace tandrel
