// One mirror route: which channel feeds which, and how the value is shaped.
#pragma once

#include <cstdint>
#include <string>

#include "mirror/RouteCurve.h"

namespace tandrel {

// What a route carries besides its six fields (channels, scale, offset,
// invert), applied in this order after them (see RouteShape.h). Extras all
// at their defaults make a route that behaves and is stored as one without.
struct RouteExtras {
  RouteCurve Curve{};            // linear by default: the value passes unchanged
  uint8_t Low = kLowestLimit;    // the lowest value the target receives
  uint8_t High = kHighestLimit;  // the highest; Low <= High
  std::u16string Name{};         // free text, see IsValidRouteName

  bool operator==(const RouteExtras&) const = default;
};

struct RouteEntry {
  std::u16string Label;       // display text of the route's list line; may be empty
  int32_t SourceChannel = 0;  // watched channel, from 1; 0 matches nothing
  int32_t TargetChannel = 0;  // channel that receives the mirrored value, from 1
  int16_t ScalePercent = 0;   // the route editor offers 0..200
  int16_t Offset = 0;         // the route editor offers -128..128
  bool Invert = false;        // true: the clamped value v becomes 255 - v
  RouteExtras Extras{};

  bool operator==(const RouteEntry&) const = default;
};

}  // namespace tandrel
