// TextRoom: how much room a control's text gets, and where. A window is laid
// out at designed places and sizes; at another DPI, or in another font, a
// text may need more than its box. Its box then grows into the free space
// beside and below it, never over another control or past the client area,
// so every other control keeps its place. Where even that is not enough, the
// text gets a smaller font (FittingFontHeight). All figures are pixels.
#pragma once

#include <span>

namespace tandrel::layout {

// A rectangle in a window's client area.
struct Box {
  int left = 0, top = 0, width = 0, height = 0;
  int Right() const { return left + width; }
  int Bottom() const { return top + height; }
  bool operator==(const Box&) const = default;
};

// A size: what a text needs, or a client area.
struct Extent {
  int width = 0, height = 0;
  bool operator==(const Extent&) const = default;
};

// The edge a text is aligned to, which stays put where it can: a
// right-aligned label grows to the left first, so it stays aligned with its
// control; any other text grows to the right (and downwards) first.
enum class Anchor { Left, Right };

struct Room {
  Box box;
  bool fits = false;  // box holds the whole of what was needed
};

// The box for a text that needs `needed` (its extent plus whatever the
// control draws beside it), now at `box`. The box only grows, and only as far
// as needed: sideways first, on the side away from its anchor and then on the
// other, then downwards and then upwards, each time into space that no box in
// `others` takes and inside `client`, keeping `gap` from both. `others` are
// the other controls' boxes; one that already overlaps `box` bounds nothing.
// Where the free space is not enough, the box takes all of it and fits is
// false.
Room RoomForText(const Box& box, Extent needed, Anchor anchor, Extent client,
                 std::span<const Box> others, int gap);

// The largest font height, at most `height`, scaled down from `height` so a
// text that needs `needed` in it fits `room`: each dimension is assumed to
// shrink in proportion to the font height (rounded down). At least
// kSmallestFontHeight, which may still not fit: a text never vanishes. Zero
// or negative sizes leave the height as it is.
inline constexpr int kSmallestFontHeight = 6;
int FittingFontHeight(int height, Extent needed, Extent room);

}  // namespace tandrel::layout
