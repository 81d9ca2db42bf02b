// The route editor opened for several selected routes at once: it shows the
// fields they can share (scale, offset, invert, limits, curve), and only the
// fields the user changes are applied to every selected route. Each route is
// checked as the editor checks one route; the change is all or nothing, and
// one message names the first route refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mirror/PluginState.h"
#include "mirror/RouteEntry.h"
#include "mirror/RouteTable.h"

namespace tandrel {

// Fields several routes can share, each set or not. As what the editor
// shows (CommonFields): set where every selected route has the same value.
// As a change: set where the user changed the field, the texts as typed
// (low and high 0..255, the curve as route files write it).
struct SharedFields {
  std::optional<int32_t> scale;
  std::optional<int32_t> offset;
  std::optional<bool> invert;
  std::optional<std::u16string> low;
  std::optional<std::u16string> high;
  std::optional<std::u16string> curve;
  bool operator==(const SharedFields&) const = default;
};

// The fields every one of the routes at lines (records of table; lines
// without a record are passed over) holds alike.
SharedFields CommonFields(const RouteTable& table, const std::vector<int32_t>& lines);

struct ManyRoutesPlan {
  // The refusal: the first refused route's line (from 1) and label, and why
  // ("Line 2, \"3 --> (Ch4 * 100%) + 0\": Low and High must be ... No route
  // was changed."); empty when every route was accepted.
  std::u16string message;
  std::vector<int32_t> lines;      // ascending, each once
  std::vector<RouteEntry> routes;  // the new route of each line, label and all
};

// The change to the routes at the selected lines (any order; repeated lines
// count once) of a list of lineCount lines. Each route is opened as a
// double-click opens it (OpenForModify) and stored as "Modify" stores it
// (PlanStore, with the route's own values where the change sets nothing), so
// it is refused for what would refuse it alone; its label becomes the route
// editor's label for its new values, as after "Modify".
ManyRoutesPlan PlanChangeMany(const PluginState& state, int32_t lineCount,
                              std::vector<int32_t> selected, const SharedFields& change);

}  // namespace tandrel
