// The route editor's decisions, apart from its window: which route a
// double-click opens, and what "Add" / "Modify" stores (or why it stores
// nothing). The window reads its controls into EditorControls, shows the
// messages and applies the plan to its list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "PluginState.h"
#include "RouteEntry.h"
#include "RouteTable.h"

namespace tandrel {

// What the editor's controls hold. Channel items are list indices, -1 when
// nothing is chosen; item k is channel k + 1.
struct EditorControls {
  int32_t sourceItem = -1;
  int32_t targetItem = -1;
  int32_t scale = 0;
  int32_t offset = 0;
  bool invert = false;
};

// A double-click on list line selectedLine (-1: none selected).
struct EditorOpening {
  enum class Kind {
    Refused,  // say message, open nothing, EditIndex unchanged
    Modify,   // EditIndex := editIndex, button "Modify", controls show route
    Add,      // EditIndex := kAddingRoute, button and controls unchanged
  };
  Kind kind = Kind::Add;
  std::u16string message;
  int16_t editIndex = kAddingRoute;
  RouteEntry route;
};
EditorOpening OpenForModify(const PluginState& state, int32_t selectedLine);

enum class StoreAction { None, Append, Replace };

struct StorePlan {
  std::vector<std::u16string> messages;  // shown one after the other, in order
  StoreAction action = StoreAction::None;
  int32_t index = -1;                    // Replace: the list line and table record
  RouteEntry route;                      // Append / Replace: what is stored
};

// "Add" (editIndex < 0) or "Modify" (the route at editIndex). Guards first,
// each refusing with one message: no channel chosen; the route being modified
// is no longer in the table or the list (lineCount lines); the list is full.
// Then the route is built from controls and its target checked against the
// table (CheckNewTarget, the edited record skipped): every hit is a message,
// any hit refuses.
StorePlan PlanStore(const RouteTable& table, int32_t lineCount, int16_t editIndex,
                    const EditorControls& controls);

// Stores an accepted plan's route in table (appended, or replacing its record).
void ApplyToTable(const StorePlan& plan, RouteTable& table);

}  // namespace tandrel
