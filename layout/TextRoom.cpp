// How much room a control's text gets, and where (see TextRoom.h).
#include "layout/TextRoom.h"

#include <algorithm>

namespace tandrel::layout {
namespace {

bool Overlap(int aStart, int aEnd, int bStart, int bEnd) { return aStart < bEnd && bStart < aEnd; }

bool Intersects(const Box& a, const Box& b) {
  return Overlap(a.left, a.Right(), b.left, b.Right()) &&
         Overlap(a.top, a.Bottom(), b.top, b.Bottom());
}

// The free span on each side of [start, end) along one axis, among the boxes
// that share the band [bandStart, bandEnd) of the other axis: how far the
// near edge may go down (toward 0) and the far edge up (toward limit).
struct Span {
  int lowest;
  int highest;
};

Span FreeSpan(const Box& box, bool horizontal, int limit, std::span<const Box> others, int gap) {
  const int start = horizontal ? box.left : box.top;
  const int end = horizontal ? box.Right() : box.Bottom();
  Span free{gap, limit - gap};
  for (const Box& other : others) {
    if (Intersects(box, other)) continue;
    const bool sharesBand = horizontal ? Overlap(box.top, box.Bottom(), other.top, other.Bottom())
                                       : Overlap(box.left, box.Right(), other.left, other.Right());
    if (!sharesBand) continue;
    const int otherStart = horizontal ? other.left : other.top;
    const int otherEnd = horizontal ? other.Right() : other.Bottom();
    if (otherStart >= end) free.highest = std::min(free.highest, otherStart - gap);
    if (otherEnd <= start) free.lowest = std::max(free.lowest, otherEnd + gap);
  }
  // Designed closer than gap to a neighbour or the edge: no room that side,
  // but the box does not shrink either.
  free.lowest = std::min(free.lowest, start);
  free.highest = std::max(free.highest, end);
  return free;
}

// Grows [start, start + size) by up to `missing`, the far side first when
// farFirst, within free; start and size are updated in place.
void Grow(int& start, int& size, int missing, Span free, bool farFirst) {
  const auto growFar = [&] {
    const int step = std::clamp(free.highest - (start + size), 0, missing);
    size += step;
    missing -= step;
  };
  const auto growNear = [&] {
    const int step = std::clamp(start - free.lowest, 0, missing);
    start -= step;
    size += step;
    missing -= step;
  };
  if (farFirst) {
    growFar();
    growNear();
  } else {
    growNear();
    growFar();
  }
}

}  // namespace

Room RoomForText(const Box& box, Extent needed, Anchor anchor, Extent client,
                 std::span<const Box> others, int gap) {
  Box grown = box;
  if (needed.width > grown.width) {
    const Span free = FreeSpan(grown, true, client.width, others, gap);
    Grow(grown.left, grown.width, needed.width - grown.width, free, anchor == Anchor::Left);
  }
  // Downwards over the columns the box now takes, so the corner it gained
  // sideways is checked too.
  if (needed.height > grown.height) {
    const Span free = FreeSpan(grown, false, client.height, others, gap);
    Grow(grown.top, grown.height, needed.height - grown.height, free, true);
  }
  return {grown, grown.width >= needed.width && grown.height >= needed.height};
}

int FittingFontHeight(int height, Extent needed, Extent room) {
  if (height <= 0 || needed.width <= 0 || needed.height <= 0) return height;
  const long long byWidth = static_cast<long long>(height) * std::max(room.width, 0) / needed.width;
  const long long byHeight =
      static_cast<long long>(height) * std::max(room.height, 0) / needed.height;
  const long long scaled = std::min({static_cast<long long>(height), byWidth, byHeight});
  return static_cast<int>(std::max<long long>(scaled, std::min(height, kSmallestFontHeight)));
}

}  // namespace tandrel::layout
