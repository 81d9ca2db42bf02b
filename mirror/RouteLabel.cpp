// The route's display text: composing "<S> --> (Ch<T> * <P>%) + <M>" and the
// plain decimals it is made of.
#include "mirror/RouteLabel.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "text/Texts.h"
#include "text/WholeNumber.h"

namespace tandrel {
namespace {

constexpr std::u16string_view kArrow = u" --> (Ch";
constexpr std::u16string_view kTimes = u" * ";
constexpr std::u16string_view kPlus = u"%) + ";
constexpr std::u16string_view kMinus = u"%) - ";
constexpr std::u16string_view kExtrasOpen = u" [";
constexpr std::u16string_view kExtrasClose = u"]";
constexpr std::u16string_view kLimitsBetween = u"..";
constexpr char16_t kSpace = u' ';

// Reads a label from its start, one part after the other.
class LabelReader {
 public:
  explicit LabelReader(std::u16string_view text) : rest_(text) {}
  std::u16string_view rest() const { return rest_; }

  bool Take(std::u16string_view part) {
    if (!rest_.starts_with(part)) return false;
    rest_.remove_prefix(part.size());
    return true;
  }
  // A whole number as DecimalText writes it: '-' for a negative one, then
  // digits without leading zeros.
  std::optional<int64_t> Number() {
    size_t end = rest_.starts_with(u'-') ? 1 : 0;
    const size_t digits = end;
    while (end < rest_.size() && rest_[end] >= u'0' && rest_[end] <= u'9') ++end;
    // More digits than any 32-bit number has (and its magnitude, 2147483648).
    constexpr size_t kMostDigits = 10;
    if (end == digits || end - digits > kMostDigits) return std::nullopt;
    std::string ascii;
    for (size_t i = 0; i < end; ++i) ascii.push_back(static_cast<char>(rest_[i]));
    const std::optional<int64_t> value = text::WholeNumber<int64_t>(ascii);
    if (!value || DecimalText(*value) != rest_.substr(0, end)) return std::nullopt;
    rest_.remove_prefix(end);
    return value;
  }
  // The number, when it is one and within 32 bits.
  std::optional<int32_t> Number32() {
    const std::optional<int64_t> value = Number();
    if (!value || *value < std::numeric_limits<int32_t>::min() ||
        *value > std::numeric_limits<int32_t>::max()) {
      return std::nullopt;
    }
    return static_cast<int32_t>(*value);
  }

 private:
  std::u16string_view rest_;
};

// The extras' bracket's inside as FormatExtrasText writes it: "10..200",
// "10..200 sq", "sq": limits 0 <= low <= high <= 255, written only when not
// both at their defaults.
bool IsExtrasBracket(std::u16string_view inside) {
  LabelReader reader(inside);
  if (inside.empty() || (inside.front() >= u'0' && inside.front() <= u'9')) {
    const std::optional<int32_t> low = reader.Number32();
    if (!low || !reader.Take(kLimitsBetween)) return false;
    const std::optional<int32_t> high = reader.Number32();
    if (!high || *low < kLowestLimit || *low > *high || *high > kHighestLimit) return false;
    // Limits at their defaults are not written.
    if (*low == kLowestLimit && *high == kHighestLimit) return false;
    if (reader.rest().empty()) return true;
    if (!reader.Take(std::u16string_view(&kSpace, 1))) return false;
  }
  for (const CurveKind kind :
       {CurveKind::Square, CurveKind::Root, CurveKind::S, CurveKind::Points}) {
    if (reader.rest() == CurveShortText(RouteCurve{kind, {}})) return true;
  }
  return false;
}

}  // namespace

std::u16string EditorLabel(const RouteEntry& route) {
  return MakeRoute(route.SourceChannel, route.TargetChannel, route.ScalePercent, route.Offset,
                   route.Invert, route.Extras)
      .Label;
}

bool IsRouteEditorLabel(std::u16string_view label) {
  LabelReader reader(label);
  if (!reader.Number32() || !reader.Take(kArrow) || !reader.Number32() || !reader.Take(kTimes) ||
      !reader.Number32()) {
    return false;
  }
  const bool negative = reader.Take(kMinus);
  if (!negative && !reader.Take(kPlus)) return false;
  const std::optional<int64_t> magnitude = reader.Number();
  // The editor writes "+ 0", and never a magnitude a 32-bit offset cannot have.
  if (!magnitude || *magnitude < 0 || (negative && *magnitude == 0) ||
      *magnitude > int64_t{std::numeric_limits<int32_t>::max()} + (negative ? 1 : 0)) {
    return false;
  }
  std::u16string_view rest = reader.rest();
  const std::u16string invertSuffix = u" " + std::u16string(text::Text(text::TextId::InvertMark));
  if (rest.starts_with(invertSuffix) &&
      (rest.size() == invertSuffix.size() || rest[invertSuffix.size()] == kSpace)) {
    rest.remove_prefix(invertSuffix.size());
  }
  if (rest.starts_with(kExtrasOpen)) {
    const size_t close = rest.find(kExtrasClose);
    if (close != std::u16string_view::npos &&
        IsExtrasBracket(rest.substr(kExtrasOpen.size(), close - kExtrasOpen.size()))) {
      rest.remove_prefix(close + kExtrasClose.size());
    }
  }
  if (rest.empty()) return true;
  // A name after a blank (which may itself look like " INV" or a bracket).
  return rest.front() == kSpace && rest.size() > 1 && IsValidRouteName(rest.substr(1));
}

std::u16string FormatRouteLabel(std::u16string_view source, std::u16string_view target,
                                int32_t scale, int32_t offset, bool invert) {
  // Takes 64 bits, so the magnitude of the lowest 32-bit offset fits.
  const int64_t wideOffset = offset;
  std::u16string label;
  label.append(source).append(kArrow).append(target).append(kTimes).append(DecimalText(scale));
  if (wideOffset < 0) {
    label.append(kMinus).append(DecimalText(-wideOffset));
  } else {
    label.append(kPlus).append(DecimalText(wideOffset));
  }
  if (invert) {
    label.push_back(kSpace);
    label.append(text::Text(text::TextId::InvertMark));
  }
  return label;
}

RouteEntry MakeRoute(int32_t source, int32_t target, int32_t scale, int32_t offset, bool invert) {
  RouteEntry route;
  // The label shows the editor's values as given; the editor's ranges keep
  // scale and offset within 16 bits, so the fields below hold the same values.
  route.Label = FormatRouteLabel(DecimalText(source), DecimalText(target), scale, offset, invert);
  route.SourceChannel = source;
  route.TargetChannel = target;
  route.ScalePercent = static_cast<int16_t>(scale);
  route.Offset = static_cast<int16_t>(offset);
  route.Invert = invert;
  return route;
}

std::u16string FormatExtrasText(const RouteEntry& route) {
  std::u16string text;
  const bool limited = route.Extras.Low != kLowestLimit || route.Extras.High != kHighestLimit;
  const std::u16string_view curve = CurveShortText(route.Extras.Curve);
  if (limited || !curve.empty()) {
    text.append(kExtrasOpen);
    if (limited) {
      text.append(DecimalText(route.Extras.Low))
          .append(kLimitsBetween)
          .append(DecimalText(route.Extras.High));
    }
    if (limited && !curve.empty()) text.push_back(kSpace);
    text.append(curve).append(kExtrasClose);
  }
  if (!route.Extras.Name.empty()) text.append(1, kSpace).append(route.Extras.Name);
  return text;
}

RouteEntry MakeRoute(int32_t source, int32_t target, int32_t scale, int32_t offset, bool invert,
                     const RouteExtras& extras) {
  RouteEntry route = MakeRoute(source, target, scale, offset, invert);
  route.Extras = extras;
  route.Label.append(FormatExtrasText(route));
  return route;
}

}  // namespace tandrel
