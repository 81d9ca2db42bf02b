// WindowPlacement: where the plug-in's windows open on the screen. A window
// opened from another (the configuration window from the tool window, the
// route editor from the configuration window) opens beside it, within the
// work area, covering none of the plug-in's windows that are shown; and a
// size and position kept from an earlier session come back on a monitor
// and at a sensible size, whatever the monitors and the DPI are now. Screen
// pixels, whole windows (frame included).
#pragma once

#include <span>

#include "layout/TextRoom.h"

namespace tandrel::layout {

// Keeps this far from the windows beside it and from the work area's edges.
inline constexpr int kWindowGap = 8;

struct Placement {
  Box box;
  bool coversAnother = false;  // the work area had no free place: it covers a shown window
};

// Where a window of size opens, opened from the window at `from`, with the
// plug-in's windows at `shown` on screen (from among them or not). Tried in
// this order, each slid along from's side as far as needed to stay within
// work: right of from, its top level with from's; left of it; below it, left
// edges level; above it. The first that stays within work and covers no
// shown window is taken; else the first free place anywhere in work, from
// its top left, row by row; else (the work area is too small for all of
// them) the place of those that covers the least of the shown windows, its
// title bar within work, and coversAnother set. A window larger than the
// work area opens at the work area's top left.
Placement PlaceBeside(const Box& work, const Box& from, std::span<const Box> shown, Extent size);

// A window's size and position as kept, with the DPI it was kept at.
struct KeptPlacement {
  Box box;
  int dpi = 0;
};

// Where a window with a kept placement reopens, the monitors' work areas
// being `works` (at least one) and the screen's DPI `dpi`; smallest is its
// smallest size at that DPI. The size kept at another DPI is scaled to this
// one (the window's content is laid out in twips); it is at least smallest
// and, where the monitor allows, at most the work area it lands on. It
// stays on the monitor whose work area holds its title bar's first
// kTitleBarGrip pixels, else it goes to the monitor nearest to where it was
// kept (a monitor since removed, a desktop that shrank); there it is slid
// as little as needed to lie wholly within the work area (its top left
// first, where it is larger). A kept size or DPI that is no size or no DPI
// (zero, negative) keeps the position with smallest as the size.
inline constexpr int kTitleBarGrip = 32;
Box RestorePlacement(const KeptPlacement& kept, std::span<const Box> works, int dpi,
                     Extent smallest);

}  // namespace tandrel::layout
