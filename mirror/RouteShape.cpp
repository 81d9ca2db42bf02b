// The curves and limits of a route, computed exactly in integers.
#include "mirror/RouteShape.h"

#include <algorithm>

#include "mirror/MirrorRule.h"

namespace tandrel {
namespace {

constexpr int64_t kFull = kDmxMax;  // the curves map 0..kFull onto 0..kFull

// floor(numerator / denominator + 1/2) for numerator >= 0, denominator > 0:
// floor((2 numerator + denominator) / (2 denominator)).
int64_t RoundHalfUp(int64_t numerator, int64_t denominator) {
  return (2 * numerator + denominator) / (2 * denominator);
}

// The largest s with s * s <= n, for 0 <= n < 2^62.
int64_t IntegerSquareRoot(int64_t n) {
  int64_t low = 0;
  int64_t high = 1;
  while (high * high <= n) high *= 2;
  // low * low <= n < high * high
  while (high - low > 1) {
    const int64_t middle = low + (high - low) / 2;
    (middle * middle <= n ? low : high) = middle;
  }
  return low;
}

// floor(sqrt(n) + 1/2) for n >= 0. With s = floor(sqrt(n)), sqrt(n) >= s + 1/2
// exactly when n >= s^2 + s + 1/4, that is (n being whole) n > s^2 + s; the
// tie sqrt(n) = s + 1/2 cannot happen for a whole n.
int64_t RoundedSquareRoot(int64_t n) {
  const int64_t s = IntegerSquareRoot(n);
  return n > s * s + s ? s + 1 : s;
}

int32_t PointsValue(const std::vector<CurvePoint>& points, int32_t v) {
  // The segment whose inputs enclose v; the rules make the first input 0 and
  // the last 255, so one always does.
  for (size_t i = 1; i < points.size(); ++i) {
    const int64_t x0 = points[i - 1].in;
    const int64_t x1 = points[i].in;
    if (v > x1) continue;
    const int64_t y0 = points[i - 1].out;
    const int64_t y1 = points[i].out;
    // y0 + (y1 - y0)(v - x0)/(x1 - x0) = (y0 (x1 - v) + y1 (v - x0)) / (x1 - x0),
    // a weighted mean of two non-negative outputs: its numerator is >= 0.
    const int64_t run = x1 - x0;
    return static_cast<int32_t>(RoundHalfUp(y0 * (x1 - v) + y1 * (v - x0), run));
  }
  return v;
}

}  // namespace

int32_t CurveValue(const RouteCurve& curve, int32_t v) {
  const int64_t x = std::clamp(v, kDmxMin, kDmxMax);
  switch (curve.kind) {
    case CurveKind::Linear:
      return static_cast<int32_t>(x);
    case CurveKind::Square:
      // 255 (x/255)^2 = x^2 / 255
      return static_cast<int32_t>(RoundHalfUp(x * x, kFull));
    case CurveKind::Root:
      // 255 sqrt(x/255) = sqrt(255 x)
      return static_cast<int32_t>(RoundedSquareRoot(kFull * x));
    case CurveKind::S:
      // 255 (3 x^2/255^2 - 2 x^3/255^3) = x^2 (3*255 - 2x) / 255^2, >= 0 for x <= 255
      return static_cast<int32_t>(RoundHalfUp(x * x * (3 * kFull - 2 * x), kFull * kFull));
    case CurveKind::Points:
      if (!PointsAreGood(curve.points)) return static_cast<int32_t>(x);
      return PointsValue(curve.points, static_cast<int32_t>(x));
  }
  return static_cast<int32_t>(x);
}

int32_t ShapeValue(const RouteEntry& route, int32_t v) {
  const int32_t curved = CurveValue(route.Extras.Curve, v);
  return std::max<int32_t>(std::min<int32_t>(curved, route.Extras.High), route.Extras.Low);
}

bool HasShape(const RouteEntry& route) {
  return route.Extras.Curve.kind != CurveKind::Linear || route.Extras.Low != kLowestLimit ||
         route.Extras.High != kHighestLimit;
}

bool HasExtras(const RouteEntry& route) { return HasShape(route) || !route.Extras.Name.empty(); }

ShapeTable BuildShapeTable(const RouteEntry& route) {
  ShapeTable table{};
  for (int32_t v = kDmxMin; v <= kDmxMax; ++v) {
    table[static_cast<size_t>(v - kDmxMin)] = static_cast<uint8_t>(ShapeValue(route, v));
  }
  return table;
}

int32_t ComputeRouteValue(const RouteEntry& route, int32_t input) {
  return ShapeValue(route, ComputeMirrorValue(route, input));
}

}  // namespace tandrel
