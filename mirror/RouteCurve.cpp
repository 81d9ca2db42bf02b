// The rules a route's point table and name keep.
#include "mirror/RouteCurve.h"

#include <algorithm>
#include <array>
#include <optional>

#include "text/WholeNumber.h"

namespace tandrel {
namespace {

constexpr char kPointSeparator = ';';
constexpr char kInOutSeparator = ':';

struct CurveName {
  CurveKind kind;
  std::string_view text;          // in files and the editor
  std::u16string_view shortText;  // in the list line
};
constexpr std::array<CurveName, 4> kCurveNames{{
    {CurveKind::Linear, "linear", u""},
    {CurveKind::Square, "square", u"sq"},
    {CurveKind::Root, "root", u"root"},
    {CurveKind::S, "s", u"s"},
}};
constexpr std::u16string_view kPointsShortText = u"pts";

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
  return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(a) == lower(b);
  });
}

// A DMX level as plain decimal digits, 0..255.
bool ParseLevel(std::string_view text, uint8_t& level) {
  const std::optional<unsigned> value = text::WholeNumber<unsigned>(text);
  if (!value || *value > kHighestLimit) return false;
  level = static_cast<uint8_t>(*value);
  return true;
}

constexpr char16_t kComma = u',';
constexpr char16_t kLastC0Control = 0x001F;
constexpr char16_t kFirstC1Control = 0x007F;  // DEL, then the C1 controls
constexpr char16_t kLastC1Control = 0x009F;
constexpr char16_t kFirstHighSurrogate = 0xD800;
constexpr char16_t kLastHighSurrogate = 0xDBFF;
constexpr char16_t kFirstLowSurrogate = 0xDC00;
constexpr char16_t kLastLowSurrogate = 0xDFFF;

}  // namespace

std::string WhyBadPoints(const std::vector<CurvePoint>& points) {
  if (points.size() < kMinCurvePoints || points.size() > kMaxCurvePoints) {
    return "a point table holds " + std::to_string(kMinCurvePoints) + " to " +
           std::to_string(kMaxCurvePoints) + " points, not " + std::to_string(points.size());
  }
  for (size_t i = 1; i < points.size(); ++i) {
    if (points[i].in <= points[i - 1].in) {
      return "the points are out of order: input " + std::to_string(points[i].in) + " follows " +
             std::to_string(points[i - 1].in) + " (inputs must rise)";
    }
  }
  if (points.front().in != kLowestLimit) {
    return "the first point's input must be " + std::to_string(kLowestLimit);
  }
  if (points.back().in != kHighestLimit) {
    return "the last point's input must be " + std::to_string(kHighestLimit);
  }
  return {};
}

std::string FormatCurveText(const RouteCurve& curve) {
  if (curve.kind == CurveKind::Points) {
    std::string text;
    for (const CurvePoint& point : curve.points) {
      if (!text.empty()) text.push_back(kPointSeparator);
      text.append(std::to_string(point.in)).push_back(kInOutSeparator);
      text.append(std::to_string(point.out));
    }
    return text;
  }
  for (const CurveName& name : kCurveNames) {
    if (name.kind == curve.kind) return std::string(name.text);
  }
  return {};
}

bool ParseCurveText(std::string_view text, RouteCurve& curve, std::string& reason) {
  for (const CurveName& name : kCurveNames) {
    if (EqualsIgnoringCase(text, name.text)) {
      curve = RouteCurve{name.kind, {}};
      return true;
    }
  }
  const std::string quoted = "\"" + std::string(text) + "\"";
  if (text.find(kInOutSeparator) == std::string_view::npos) {
    reason = "the curve " + quoted +
             " is not linear, square, root, s or a point table like 0:0;128:40;255:255";
    return false;
  }
  RouteCurve points{CurveKind::Points, {}};
  for (std::string_view rest = text;;) {
    const size_t end = rest.find(kPointSeparator);
    const std::string_view point = rest.substr(0, end);
    const size_t colon = point.find(kInOutSeparator);
    CurvePoint parsed;
    if (points.points.size() == kMaxCurvePoints || colon == std::string_view::npos ||
        !ParseLevel(point.substr(0, colon), parsed.in) ||
        !ParseLevel(point.substr(colon + 1), parsed.out)) {
      reason = points.points.size() == kMaxCurvePoints
                   ? "the curve " + quoted + " has more than " + std::to_string(kMaxCurvePoints) +
                         " points"
                   : "the curve's point \"" + std::string(point) +
                         "\" is not in:out with both from 0 to 255";
      return false;
    }
    points.points.push_back(parsed);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  if (std::string why = WhyBadPoints(points.points); !why.empty()) {
    reason = "the curve " + quoted + ": " + why;
    return false;
  }
  curve = std::move(points);
  return true;
}

std::u16string_view CurveShortText(const RouteCurve& curve) {
  if (curve.kind == CurveKind::Points) return kPointsShortText;
  for (const CurveName& name : kCurveNames) {
    if (name.kind == curve.kind) return name.shortText;
  }
  return {};
}

bool IsValidRouteName(std::u16string_view name) {
  size_t characters = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    const char16_t unit = name[i];
    if (unit == kComma || unit <= kLastC0Control ||
        (unit >= kFirstC1Control && unit <= kLastC1Control)) {
      return false;
    }
    if (unit >= kFirstLowSurrogate && unit <= kLastLowSurrogate) return false;
    if (unit >= kFirstHighSurrogate && unit <= kLastHighSurrogate) {
      if (i + 1 >= name.size() || name[i + 1] < kFirstLowSurrogate ||
          name[i + 1] > kLastLowSurrogate) {
        return false;
      }
      ++i;
    }
    ++characters;
  }
  return characters <= kMaxRouteNameLength;
}

}  // namespace tandrel
