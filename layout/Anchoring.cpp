// Moving and growing controls with the edges they are anchored to.
#include "layout/Anchoring.h"

#include <algorithm>

namespace tandrel::layout {
namespace {

// One axis: the start and length of a control after the client area grew by
// growth, anchored to the near edge, the far edge, or both.
void Follow(int& start, int& length, bool near, bool far, int growth) {
  if (near && far) {
    length += growth;
  } else if (far) {
    start += growth;
  }
}

}  // namespace

Extent ClientSizeAtLeast(Extent requested, Extent minimum) {
  return {std::max(requested.width, minimum.width), std::max(requested.height, minimum.height)};
}

Box Anchored(const Box& box, unsigned edges, Extent laidOut, Extent client) {
  const Extent size = ClientSizeAtLeast(client, laidOut);
  Box moved = box;
  Follow(moved.left, moved.width, (edges & kLeftEdge) != 0, (edges & kRightEdge) != 0,
         size.width - laidOut.width);
  Follow(moved.top, moved.height, (edges & kTopEdge) != 0, (edges & kBottomEdge) != 0,
         size.height - laidOut.height);
  return moved;
}

}  // namespace tandrel::layout
