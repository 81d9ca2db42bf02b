// The route editor's EditIndex: which route it modifies, kept pointing at the
// same route while the configuration window's list changes under it.
#pragma once

#include <cstdint>

#include "mirror/Limits.h"

namespace tandrel {

// The editor adds a new route.
inline constexpr int16_t kAddingRoute = -1;
// The route the editor was modifying is gone (removed, or replaced by a loaded
// file): beyond any table, so the editor refuses to store it rather than
// overwrite the route that took its place.
inline constexpr int16_t kEditedRouteRemoved = static_cast<int16_t>(kMaxRoutes);

// After list line removedLine was removed: the edited route moves up with its
// line, or is gone when it was that line. Adding and gone stay as they are.
int16_t EditIndexAfterRemoval(int16_t editIndex, int32_t removedLine);

// After a route file replaced the whole list: a route being modified is gone.
int16_t EditIndexAfterLoad(int16_t editIndex);

}  // namespace tandrel
