// A route's curve and limits as data: which curve, its points, the named
// bounds they must keep, and whether a route's extras are all at their
// defaults.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mirror/Limits.h"
#include "text/Message.h"

namespace tandrel {

// The limits a route can carry: the DMX levels, low <= high.
inline constexpr uint8_t kLowestLimit = static_cast<uint8_t>(kDmxMin);
inline constexpr uint8_t kHighestLimit = static_cast<uint8_t>(kDmxMax);

// A point table holds this many points; the first input is kLowestLimit and
// the last kHighestLimit, inputs strictly rising.
inline constexpr size_t kMinCurvePoints = 2;
inline constexpr size_t kMaxCurvePoints = 32;

// A route's name: at most this many characters (a pair of surrogates is one).
inline constexpr size_t kMaxRouteNameLength = 64;

enum class CurveKind : uint8_t {
  Linear,  // v
  Square,  // 255 * x^2, x = v / 255
  Root,    // 255 * sqrt(x)
  S,       // 255 * (3x^2 - 2x^3)
  Points,  // the straight line between the two points around v
};

struct CurvePoint {
  uint8_t in = 0;
  uint8_t out = 0;
  auto operator<=>(const CurvePoint&) const = default;
};

struct RouteCurve {
  CurveKind kind = CurveKind::Linear;
  std::vector<CurvePoint> points;  // only for CurveKind::Points

  bool operator==(const RouteCurve&) const = default;
  auto operator<=>(const RouteCurve&) const = default;
};

// Which of the point table rules above a table breaks, for file readers and
// the editor; none when the table is good.
std::optional<text::Message> WhyBadPoints(const std::vector<CurvePoint>& points);
// Whether the table keeps those rules (WhyBadPoints without its message).
bool PointsAreGood(const std::vector<CurvePoint>& points);

// A curve as route files and the route editor write it: "linear",
// "square", "root", "s", or the points as "in:out;in:out;..." in plain
// decimals ("0:0;128:40;255:255").
std::string FormatCurveText(const RouteCurve& curve);
// Reads that form; the names in any letter case. False with a reason (which
// quotes the text as a FileText) when the text is no curve or its points
// break the rules.
bool ParseCurveText(std::string_view text, RouteCurve& curve, text::Message& reason);
// The curve names in the order the route editor offers them, linear first.
std::vector<std::u16string_view> CurveNames();
// They as one text, "linear, square, root, s", for a message's {names}.
std::u16string CurveNameList();
// The curve's short form in a route's list line: "" for linear, "sq", "root",
// "s", or "pts" for a point table.
std::u16string_view CurveShortText(const RouteCurve& curve);

// True when the name has at most kMaxRouteNameLength characters, no comma and
// no control character (U+0000..U+001F, U+007F..U+009F), and no lone surrogate.
bool IsValidRouteName(std::u16string_view name);

}  // namespace tandrel
