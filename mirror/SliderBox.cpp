// The number box beside a slider: reading, refusing and settling what is typed.
#include "mirror/SliderBox.h"

#include <algorithm>
#include <string>

#include "mirror/RouteLabel.h"
#include "text/WholeNumber.h"

namespace tandrel {
namespace {

constexpr char16_t kMinus = u'-';

std::u16string_view WithoutBlanks(std::u16string_view text) {
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
  return text;
}

size_t DigitsOf(int32_t value) { return DecimalText(value).size() - (value < 0 ? 1 : 0); }

// The text's sign and digits, when it is an optional '-' and ASCII digits only.
struct Shape {
  bool negative = false;
  std::u16string_view digits;
};
std::optional<Shape> ShapeOf(std::u16string_view text) {
  Shape shape;
  text = WithoutBlanks(text);
  if (!text.empty() && text.front() == kMinus) {
    shape.negative = true;
    text.remove_prefix(1);
  }
  if (!std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; })) {
    return std::nullopt;
  }
  shape.digits = text;
  return shape;
}

std::optional<int32_t> Number(std::u16string_view text) {
  const std::optional<Shape> shape = ShapeOf(text);
  if (!shape || shape->digits.empty()) return std::nullopt;
  std::string ascii(shape->negative ? "-" : "");
  for (const char16_t c : shape->digits) ascii.push_back(static_cast<char>(c));
  return text::WholeNumber<int32_t>(ascii);
}

}  // namespace

std::u16string SliderBoxText(int32_t value) { return DecimalText(value); }

bool BoxTakes(std::u16string_view text, SliderRange range) {
  const std::optional<Shape> shape = ShapeOf(text);
  if (!shape || (shape->negative && range.low >= 0)) return false;
  return shape->digits.size() <= std::max(DigitsOf(range.low), DigitsOf(range.high));
}

std::optional<int32_t> SliderValueWhileTyping(std::u16string_view text, SliderRange range) {
  const std::optional<int32_t> number = Number(text);
  if (!number || *number < range.low || *number > range.high) return std::nullopt;
  return number;
}

int32_t SettledValue(std::u16string_view text, SliderRange range, int32_t sliderValue) {
  if (const std::optional<int32_t> number = Number(text)) {
    return std::clamp(*number, range.low, range.high);
  }
  // Digits too many for any whole number still say which end is meant.
  const std::optional<Shape> shape = ShapeOf(text);
  if (shape && !shape->digits.empty()) return shape->negative ? range.low : range.high;
  return std::clamp(sliderValue, range.low, range.high);
}

std::optional<std::u16string> BoxTextAfterSlider(std::u16string_view boxText, int32_t value) {
  if (Number(boxText) == value) return std::nullopt;
  return SliderBoxText(value);
}

int32_t SliderPosition(int32_t value, SliderRange range, SliderDirection direction) {
  return direction == SliderDirection::WithValue ? value : range.low + range.high - value;
}

}  // namespace tandrel
