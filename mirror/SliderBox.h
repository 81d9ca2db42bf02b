// The number box beside each of the route editor's sliders (scale, offset)
// and beside the configuration window's test slider: it shows the slider's
// value and takes a typed one. What typing does, what the box refuses, how a
// number outside the slider is brought into it and how the box follows the
// slider, apart from the windows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mirror/Limits.h"
#include "mirror/RouteChecks.h"

namespace tandrel {

struct SliderRange {
  int32_t low = 0;
  int32_t high = 0;
};
inline constexpr SliderRange kScaleSlider{kScaleMin, kScaleMax};
inline constexpr SliderRange kOffsetSlider{kOffsetMin, kOffsetMax};
inline constexpr SliderRange kTestSlider{kDmxMin, kDmxMax};  // the DMX level tested

// What the box shows for the slider at value: plain decimal ("-12", "100").
std::u16string SliderBoxText(int32_t value);

// Whether the box takes text, what a keystroke or a paste would leave in it.
// It takes text that is a whole number or can still become one by typing on:
// blanks at either end, a '-' first where the range goes below 0, then at
// most as many digits as the range's longer end has ("" and "-" are taken).
// Anything else is refused, and the box keeps the text it had.
bool BoxTakes(std::u16string_view text, SliderRange range);

// While typing: where the slider goes at once, when the text is a whole
// number within the range; none otherwise (the slider stays where it is
// until the box is left).
std::optional<int32_t> SliderValueWhileTyping(std::u16string_view text, SliderRange range);

// When the box is left (Tab, Enter, a click elsewhere, or "Add"/"Modify"
// reading the sliders): the value slider and box settle at. A number is
// brought into the range (scale "250" gives 200, offset "-300" gives
// -128); text that holds no number ("", "-") gives the slider's own value
// back. The box then shows SliderBoxText of it.
int32_t SettledValue(std::u16string_view text, SliderRange range, int32_t sliderValue);

// The slider moved to value (dragged, arrow keys, or following the box):
// the box's new text, or none when what it holds already reads as value, so
// that typing "05" or "-" and "1" is not overwritten under the caret.
std::optional<std::u16string> BoxTextAfterSlider(std::u16string_view boxText, int32_t value);

// Which way a slider's positions run against the values its box shows. The
// test slider has kDmxMax at its top, position 0 (TestDmxValue), so its
// positions run from the high end down; the route editor's run with them.
enum class SliderDirection { WithValue, AgainstValue };
// The slider position that shows value, and (being its own inverse) the
// value a position shows.
int32_t SliderPosition(int32_t value, SliderRange range, SliderDirection direction);

}  // namespace tandrel
