// One mirror route: which channel feeds which, and how the value is shaped.
#pragma once

#include <cstdint>
#include <string>

namespace tandrel {

struct RouteEntry {
  std::u16string Label;       // display text of the route's list line; may be empty
  int32_t SourceChannel = 0;  // watched channel, from 1; 0 matches nothing
  int32_t TargetChannel = 0;  // channel that receives the mirrored value, from 1
  int16_t ScalePercent = 0;   // the route editor offers 0..200
  int16_t Offset = 0;         // the route editor offers -128..128
  bool Invert = false;        // true: the clamped value v becomes 255 - v

  bool operator==(const RouteEntry&) const = default;
};

}  // namespace tandrel
