// What a route does to a value after its mirror rule: the curve, then the
// limits. Every result is exact: the curves are computed in integers, so no
// floating-point error can move a result across a rounding step.
#pragma once

#include <array>
#include <cstdint>

#include "mirror/Limits.h"
#include "mirror/RouteEntry.h"

namespace tandrel {

// The curve's value for a DMX value v (kDmxMin..kDmxMax), rounded half up
// (floor of the exact result + 0.5). With x = v / 255:
//   linear v;  square 255x^2;  root 255 sqrt(x);  s 255 (3x^2 - 2x^3);
//   points: the straight line between the two points whose inputs enclose v
//   (a point's own input gives its output).
// A point table that breaks the rules of WhyBadPoints gives v unchanged.
int32_t CurveValue(const RouteCurve& curve, int32_t v);

// The curve, then v clamped to the route's Low..High (Low wins should a
// record hold Low above High).
int32_t ShapeValue(const RouteEntry& route, int32_t v);

// True when the route has a curve other than linear or limits other than
// 0..255: only then does its value change after the mirror rule.
bool HasShape(const RouteEntry& route);
// True when the route carries any extra (a shape or a name).
bool HasExtras(const RouteEntry& route);

// ShapeValue for every DMX value, built once per route when the table is
// rebuilt, so a report costs one look-up more.
inline constexpr size_t kDmxLevels = kDmxMax - kDmxMin + 1;
using ShapeTable = std::array<uint8_t, kDmxLevels>;
ShapeTable BuildShapeTable(const RouteEntry& route);

// The whole chain for one input: ComputeMirrorValue, then ShapeValue.
int32_t ComputeRouteValue(const RouteEntry& route, int32_t input);

}  // namespace tandrel
