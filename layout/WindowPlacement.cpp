// Placing windows beside each other within the work area, and bringing kept
// placements back on screen.
#include "layout/WindowPlacement.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace tandrel::layout {
namespace {

bool Inside(const Box& box, const Box& area) {
  return box.left >= area.left && box.top >= area.top && box.Right() <= area.Right() &&
         box.Bottom() <= area.Bottom();
}

int64_t OverlapArea(const Box& a, const Box& b) {
  const int64_t width = std::min(a.Right(), b.Right()) - std::max(a.left, b.left);
  const int64_t height = std::min(a.Bottom(), b.Bottom()) - std::max(a.top, b.top);
  return width > 0 && height > 0 ? width * height : 0;
}

int64_t Covered(const Box& box, std::span<const Box> shown) {
  int64_t area = 0;
  for (const Box& other : shown) area += OverlapArea(box, other);
  return area;
}

// start slid so [start, start + length) lies within [low, high), the low
// end winning when it cannot.
int Slid(int start, int length, int low, int high) {
  return std::max(low, std::min(start, high - length));
}

// The work area less the gap kept from its edges.
Box Inset(const Box& work) {
  return {work.left + kWindowGap, work.top + kWindowGap, std::max(0, work.width - 2 * kWindowGap),
          std::max(0, work.height - 2 * kWindowGap)};
}

// A box of size slid into area along both axes.
Box Within(Box box, const Box& area) {
  box.left = Slid(box.left, box.width, area.left, area.Right());
  box.top = Slid(box.top, box.height, area.top, area.Bottom());
  return box;
}

int64_t DistanceSquared(const Box& a, const Box& b) {
  // From a's centre to the nearest point of b.
  const int64_t x = a.left + a.width / 2;
  const int64_t y = a.top + a.height / 2;
  const int64_t dx = x < b.left ? b.left - x : (x > b.Right() ? x - b.Right() : 0);
  const int64_t dy = y < b.top ? b.top - y : (y > b.Bottom() ? y - b.Bottom() : 0);
  return dx * dx + dy * dy;
}

int Scaled(int pixels, int from, int to) {
  return static_cast<int>((static_cast<int64_t>(pixels) * to + from / 2) / from);
}

}  // namespace

Placement PlaceBeside(const Box& work, const Box& from, std::span<const Box> shown, Extent size) {
  const Box area = Inset(work);
  if (size.width > area.width || size.height > area.height) {
    const Box box{area.left, area.top, size.width, size.height};
    return {box, Covered(box, shown) > 0};
  }
  const Box candidates[] = {
      {from.Right() + kWindowGap, from.top, size.width, size.height},
      {from.left - kWindowGap - size.width, from.top, size.width, size.height},
      {from.left, from.Bottom() + kWindowGap, size.width, size.height},
      {from.left, from.top - kWindowGap - size.height, size.width, size.height},
  };
  for (const Box& candidate : candidates) {
    // Slid along from's side only: a place right of from stays right of it.
    Box box = candidate;
    const bool beside = &candidate - candidates < 2;
    if (beside) {
      box.top = Slid(box.top, box.height, area.top, area.Bottom());
    } else {
      box.left = Slid(box.left, box.width, area.left, area.Right());
    }
    if (Inside(box, area) && Covered(box, shown) == 0) return {box, false};
  }
  // Any free place: the left and top edges worth trying are the work area's
  // and those just past each shown window.
  std::vector<int> lefts{area.left};
  std::vector<int> tops{area.top};
  for (const Box& other : shown) {
    lefts.push_back(other.Right() + kWindowGap);
    tops.push_back(other.Bottom() + kWindowGap);
  }
  std::sort(lefts.begin(), lefts.end());
  std::sort(tops.begin(), tops.end());
  for (const int top : tops) {
    for (const int left : lefts) {
      const Box box{left, top, size.width, size.height};
      if (Inside(box, area) && Covered(box, shown) == 0) return {box, false};
    }
  }
  Placement best{Within(candidates[0], area), true};
  int64_t least = std::numeric_limits<int64_t>::max();
  for (const Box& candidate : candidates) {
    const Box box = Within(candidate, area);
    if (const int64_t covered = Covered(box, shown); covered < least) {
      least = covered;
      best.box = box;
    }
  }
  best.coversAnother = least > 0;
  return best;
}

Box RestorePlacement(const KeptPlacement& kept, std::span<const Box> works, int dpi,
                     Extent smallest) {
  Box box = kept.box;
  if (box.width <= 0 || box.height <= 0 || kept.dpi <= 0 || dpi <= 0) {
    box.width = smallest.width;
    box.height = smallest.height;
  } else if (kept.dpi != dpi) {
    box.width = Scaled(box.width, kept.dpi, dpi);
    box.height = Scaled(box.height, kept.dpi, dpi);
  }
  box.width = std::max(box.width, smallest.width);
  box.height = std::max(box.height, smallest.height);
  if (works.empty()) return box;

  // The title bar's grip: its top strip, as wide as kTitleBarGrip.
  const Box grip{box.left, box.top, std::min(box.width, kTitleBarGrip),
                 std::min(box.height, kTitleBarGrip)};
  const Box* home = nullptr;
  for (const Box& work : works) {
    if (Inside(grip, work)) {
      home = &work;
      break;
    }
  }
  if (!home) {
    home = &works.front();
    for (const Box& work : works) {
      if (DistanceSquared(box, work) < DistanceSquared(box, *home)) home = &work;
    }
  }
  // Not larger than the monitor where that leaves the smallest size, and
  // wholly on it where it fits.
  box.width = std::max(std::min(box.width, home->width), smallest.width);
  box.height = std::max(std::min(box.height, home->height), smallest.height);
  box = Within(box, *home);
  return box;
}

}  // namespace tandrel::layout
