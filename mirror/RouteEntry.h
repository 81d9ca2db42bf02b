// One mirror route: which channel feeds which, and how the value is shaped.
#pragma once

#include <cstdint>
#include <string>

#include "mirror/RouteCurve.h"

namespace tandrel {

struct RouteEntry {
  std::u16string Label;       // display text of the route's list line; may be empty
  int32_t SourceChannel = 0;  // watched channel, from 1; 0 matches nothing
  int32_t TargetChannel = 0;  // channel that receives the mirrored value, from 1
  int16_t ScalePercent = 0;   // the route editor offers 0..200
  int16_t Offset = 0;         // the route editor offers -128..128
  bool Invert = false;        // true: the clamped value v becomes 255 - v
  // Extras, applied in this order after the rule above (see RouteShape.h).
  // A route whose extras are all at their defaults behaves and is stored as a
  // route without them.
  RouteCurve Curve{};            // linear by default: the value passes unchanged
  uint8_t Low = kLowestLimit;    // the lowest value the target receives
  uint8_t High = kHighestLimit;  // the highest; Low <= High
  std::u16string Name{};         // free text, see IsValidRouteName

  bool operator==(const RouteEntry&) const = default;
};

}  // namespace tandrel
