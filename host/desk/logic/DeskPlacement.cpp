// Where the desk window goes (see DeskPlacement.h).
#include "host/desk/logic/DeskPlacement.h"

#include <algorithm>
#include <limits>

namespace tandrel::desk {
namespace {

long long OverlapArea(const ScreenRect& a, const ScreenRect& b) {
  const long width = std::min(a.right, b.right) - std::max(a.left, b.left);
  const long height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return width > 0 && height > 0 ? static_cast<long long>(width) * height : 0;
}

// The desk moved to left, top (size kept), then shifted into the work area
// where it sticks out; the top left corner wins where it cannot fit at all.
ScreenRect MovedInside(const ScreenRect& desk, long left, long top, const ScreenRect& workArea) {
  left = std::max(std::min(left, workArea.right - desk.Width()), workArea.left);
  top = std::max(std::min(top, workArea.bottom - desk.Height()), workArea.top);
  return {left, top, left + desk.Width(), top + desk.Height()};
}

}  // namespace

ScreenRect PlaceDesk(const ScreenRect& desk, const ScreenRect& tool, const ScreenRect& workArea,
                     long gap) {
  if (tool.Empty() || OverlapArea(desk, tool) == 0) return desk;
  const ScreenRect sides[] = {
      MovedInside(desk, tool.right + gap, desk.top, workArea),                 // right
      MovedInside(desk, desk.left, tool.bottom + gap, workArea),               // below
      MovedInside(desk, tool.left - gap - desk.Width(), desk.top, workArea),   // left
      MovedInside(desk, desk.left, tool.top - gap - desk.Height(), workArea),  // above
  };
  ScreenRect best = desk;
  long long least = std::numeric_limits<long long>::max();
  for (const ScreenRect& side : sides) {
    const long long covered = OverlapArea(side, tool);
    if (covered == 0) return side;
    if (covered < least) {
      least = covered;
      best = side;
    }
  }
  return best;
}

}  // namespace tandrel::desk
