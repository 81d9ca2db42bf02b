// The route's display text: composing "<S> --> (Ch<T> * <P>%) + <M>" and the
// plain decimals it is made of.
#include "mirror/RouteLabel.h"

#include "text/Texts.h"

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

}  // namespace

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
