// Anchoring: where a window's controls go when the window is resized. Each
// control keeps its distance to the edges of the client area it is anchored
// to: anchored left and right it grows as wide as the window grows, anchored
// right only it moves with the right edge, anchored left (or neither) it
// stays; the same for top and bottom. A window is never made smaller than
// the size it was laid out at, so nothing comes closer than designed.
#pragma once

#include "layout/TextRoom.h"

namespace tandrel::layout {

// The client area's edges a control keeps its distance to.
enum Edge : unsigned {
  kLeftEdge = 1u << 0,
  kTopEdge = 1u << 1,
  kRightEdge = 1u << 2,
  kBottomEdge = 1u << 3,
};

// The client size a window takes for requested: at least minimum in each
// dimension (a window grows, it is never squeezed below its layout).
Extent ClientSizeAtLeast(Extent requested, Extent minimum);

// Where box, laid out in a client area of size laidOut and anchored to
// edges, goes in a client area of size client (at least laidOut; a smaller
// one is taken as laidOut).
Box Anchored(const Box& box, unsigned edges, Extent laidOut, Extent client);

}  // namespace tandrel::layout
