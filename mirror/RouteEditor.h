// The route editor's decisions, apart from its window: which route a
// double-click opens, and what "Add" / "Modify" stores (or why it stores
// nothing). The window reads its controls into EditorControls, shows the
// messages and applies the plan to its list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mirror/Limits.h"
#include "mirror/PluginState.h"
#include "mirror/RouteCurve.h"
#include "mirror/RouteEntry.h"
#include "mirror/RouteLabel.h"
#include "mirror/RouteTable.h"

namespace tandrel {

// What the editor's controls hold. Channel items are list indices, -1 when
// nothing is chosen; item k is channel k + 1. The texts are the boxes' text
// as typed: low and high 0..255, the curve as route files write it
// ("linear", "square", "root", "s" or points "0:0;128:40;255:255"), the name,
// and how many routes to add in one go (a block: source s..s+n-1 onto target
// t..t+n-1, all with the same settings).
struct EditorControls {
  int32_t sourceItem = -1;
  int32_t targetItem = -1;
  int32_t scale = 0;
  int32_t offset = 0;
  bool invert = false;
  std::u16string low = DecimalText(kLowestLimit);
  std::u16string high = DecimalText(kHighestLimit);
  std::u16string curve = std::u16string(CurveNames().front());
  std::u16string name = u"";
  std::u16string count = u"1";
};

// The texts the editor's boxes show for route (count 1).
EditorControls ControlsFor(const RouteEntry& route);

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
  int32_t index = -1;              // Replace: the list line and table record
  RouteEntry route;                // Append / Replace: what is stored (the block's first)
  std::vector<RouteEntry> routes;  // Append: the whole block, in order; Replace: route
};

// "Add" (editIndex < 0) or "Modify" (the route at editIndex). Guards first,
// each refusing with one message: no channel chosen; the route being modified
// is no longer in the table or the list (lineCount lines); the list is full;
// then the extras: limits, curve, name and count that do not read, a count
// other than 1 when modifying, a block that would run past channel
// maxChannels or fill the list beyond kMaxRoutes.
// Then the route is built from controls and its target checked against the
// table (CheckStoredRoute: a modified route keeps the wiring it had; else
// CheckNewTarget, the edited record skipped): every hit is a message, any hit
// refuses. A block of several routes is checked route by route, each
// against the table and the block's routes before it; the first refused
// route refuses the whole block with one message naming its target channel.
StorePlan PlanStore(const RouteTable& table, int32_t lineCount, int16_t editIndex,
                    const EditorControls& controls, int32_t maxChannels = kMaxChannels);

// Stores an accepted plan's routes in table (appended, or replacing its record).
void ApplyToTable(const StorePlan& plan, RouteTable& table);

}  // namespace tandrel
