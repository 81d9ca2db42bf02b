// Test mode of the configuration window: a slider sets a DMX value, and the
// window shows what each route would send its target for it. The preview
// rounds half to even, unlike the engine's floor (see MirrorRule.h), so for
// DMX 255 at scale 50 it shows 128 where the engine sends 127.
#pragma once

#include <cstdint>

#include "RouteEntry.h"

namespace tandrel {

// The DMX value of a test slider position: the slider's top end, position 0,
// is kDmxMax, and the value falls by one per position.
int32_t TestDmxValue(int32_t sliderPosition);

// round(dmxValue * ScalePercent / 100 + Offset), a tie going to the even
// neighbour (127.5 -> 128, 2.5 -> 2), clamped to kDmxMin..kDmxMax, then
// kDmxMax minus that when the route inverts. Exact for every 32-bit dmxValue;
// the same for every floating-point rounding mode.
int32_t ComputeTestValue(const RouteEntry& route, int32_t dmxValue);

}  // namespace tandrel
