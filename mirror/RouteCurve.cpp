// The rules a route's point table and name keep.
#include "mirror/RouteCurve.h"

#include <algorithm>
#include <array>
#include <optional>

#include "text/Folding.h"
#include "text/Texts.h"
#include "text/WholeNumber.h"

namespace tandrel {
namespace {

using text::TextId;

constexpr char kPointSeparator = ';';
constexpr char kInOutSeparator = ':';

// The names route files and the editor write (Stored texts, the same in every
// language) and the short forms of the list line.
struct CurveName {
  CurveKind kind;
  TextId text;
  std::optional<TextId> shortText;  // none: linear shows nothing
};
constexpr std::array<CurveName, 4> kCurveNames{{
    {CurveKind::Linear, TextId::CurveLinear, std::nullopt},
    {CurveKind::Square, TextId::CurveSquare, TextId::CurveShortSquare},
    {CurveKind::Root, TextId::CurveRoot, TextId::CurveShortRoot},
    {CurveKind::S, TextId::CurveS, TextId::CurveShortS},
}};

// An ASCII text of the table as the bytes route files hold.
std::string Ascii(std::u16string_view text) { return std::string(text.begin(), text.end()); }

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

std::optional<text::Message> WhyBadPoints(const std::vector<CurvePoint>& points) {
  if (points.size() < kMinCurvePoints || points.size() > kMaxCurvePoints) {
    return text::Message{
        TextId::PointCountWrong,
        {{u"least", kMinCurvePoints}, {u"most", kMaxCurvePoints}, {u"count", points.size()}}};
  }
  for (size_t i = 1; i < points.size(); ++i) {
    if (points[i].in <= points[i - 1].in) {
      return text::Message{TextId::PointsOutOfOrder,
                           {{u"input", points[i].in}, {u"previous", points[i - 1].in}}};
    }
  }
  if (points.front().in != kLowestLimit) {
    return text::Message{TextId::FirstPointInput, {{u"low", kLowestLimit}}};
  }
  if (points.back().in != kHighestLimit) {
    return text::Message{TextId::LastPointInput, {{u"high", kHighestLimit}}};
  }
  return std::nullopt;
}

bool PointsAreGood(const std::vector<CurvePoint>& points) { return !WhyBadPoints(points); }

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
    if (name.kind == curve.kind) return Ascii(text::Text(name.text));
  }
  return {};
}

bool ParseCurveText(std::string_view text, RouteCurve& curve, text::Message& reason) {
  for (const CurveName& name : kCurveNames) {
    if (text::EqualsIgnoringCase(text, Ascii(text::Text(name.text)))) {
      curve = RouteCurve{name.kind, {}};
      return true;
    }
  }
  const text::FileText quoted{std::string(text)};
  if (text.find(kInOutSeparator) == std::string_view::npos) {
    reason = {TextId::CurveNotKnown, {{u"curve", quoted}, {u"names", CurveNameList()}}};
    return false;
  }
  RouteCurve points{CurveKind::Points, {}};
  for (std::string_view rest = text;;) {
    const size_t end = rest.find(kPointSeparator);
    const std::string_view point = rest.substr(0, end);
    const size_t colon = point.find(kInOutSeparator);
    CurvePoint parsed;
    if (points.points.size() == kMaxCurvePoints) {
      reason = {TextId::CurveTooManyPoints, {{u"curve", quoted}, {u"most", kMaxCurvePoints}}};
      return false;
    }
    if (colon == std::string_view::npos || !ParseLevel(point.substr(0, colon), parsed.in) ||
        !ParseLevel(point.substr(colon + 1), parsed.out)) {
      reason = {TextId::CurvePointNotLevels,
                {{u"point", text::FileText{std::string(point)}},
                 {u"low", kLowestLimit},
                 {u"high", kHighestLimit}}};
      return false;
    }
    points.points.push_back(parsed);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  if (std::optional<text::Message> why = WhyBadPoints(points.points)) {
    reason = {TextId::CurveBadPoints, {{u"curve", quoted}, {u"why", std::move(*why)}}};
    return false;
  }
  curve = std::move(points);
  return true;
}

std::vector<std::u16string_view> CurveNames() {
  std::vector<std::u16string_view> names;
  for (const CurveName& name : kCurveNames) names.push_back(text::Text(name.text));
  return names;
}

std::u16string CurveNameList() {
  std::u16string list;
  for (const std::u16string_view name : CurveNames()) {
    if (!list.empty()) list.append(u", ");
    list.append(name);
  }
  return list;
}

std::u16string_view CurveShortText(const RouteCurve& curve) {
  if (curve.kind == CurveKind::Points) return text::Text(TextId::CurveShortPoints);
  for (const CurveName& name : kCurveNames) {
    if (name.kind == curve.kind && name.shortText) return text::Text(*name.shortText);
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
