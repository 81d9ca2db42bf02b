// Keeping the route editor's EditIndex on its route as the list changes.
#include "mirror/EditIndex.h"

namespace tandrel {

int16_t EditIndexAfterRemoval(int16_t editIndex, int32_t removedLine) {
  if (editIndex < 0 || editIndex == kEditedRouteRemoved || removedLine < 0) return editIndex;
  if (editIndex == removedLine) return kEditedRouteRemoved;
  if (editIndex > removedLine) return static_cast<int16_t>(editIndex - 1);
  return editIndex;
}

int16_t EditIndexAfterLoad(int16_t editIndex) {
  return editIndex >= 0 ? kEditedRouteRemoved : editIndex;
}

}  // namespace tandrel
