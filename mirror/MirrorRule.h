// The mirror rule: scale, then offset, then floor, then clamp to 0..255, then invert.
#pragma once

#include <cstdint>

#include "mirror/RouteEntry.h"

namespace tandrel {

// Returns floor(ScalePercent * input / 100 + Offset) clamped to kDmxMin..kDmxMax,
// then 255 minus that when the route inverts. Exact for every 32-bit input.
int32_t ComputeMirrorValue(const RouteEntry& route, int32_t input);

}  // namespace tandrel
