// The mirror rule: how a route turns a reported channel value into the value it
// sends to its target channel.
#include "mirror/MirrorRule.h"

#include <algorithm>

#include "mirror/Limits.h"

namespace tandrel {
namespace {

// Integer division rounding toward minus infinity (C++ '/' rounds toward zero).
int64_t FloorDiv(int64_t numerator, int64_t denominator) {
  int64_t quotient = numerator / denominator;
  if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) {
    --quotient;
  }
  return quotient;
}

constexpr int64_t kPercent = kPercentBase;

}  // namespace

int32_t ComputeMirrorValue(const RouteEntry& route, int32_t input) {
  // A 16-bit scale times a 32-bit input always fits in 64 bits, so the product
  // is exact. The offset is a whole number, so floor(p / 100 + offset) equals
  // floor(p / 100) + offset.
  const int64_t product = static_cast<int64_t>(route.ScalePercent) * input;
  const int64_t shaped = FloorDiv(product, kPercent) + route.Offset;
  auto value = static_cast<int32_t>(std::clamp<int64_t>(shaped, kDmxMin, kDmxMax));
  if (route.Invert) {
    value = kDmxMax - value;
  }
  return value;
}

}  // namespace tandrel
