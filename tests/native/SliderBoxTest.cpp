// Tests of the number boxes beside the sliders: what the box takes as it is
// typed into, where the slider goes meanwhile, the value it settles at when
// left, and how it follows the slider.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "mirror/SliderBox.h"
#include "mirror/TestMode.h"

namespace tandrel {
namespace {

struct BoxCase {
  const char* name;
  std::u16string text;
  SliderRange range;
  bool takes;                   // BoxTakes
  std::optional<int32_t> live;  // SliderValueWhileTyping
  int32_t settled;              // SettledValue, the slider at kSliderAt
};
constexpr int32_t kSliderAt = 30;

TEST(SliderBoxTest, TypingAndLeavingTheBox) {
  const BoxCase cases[] = {
      {"a scale", u"50", kScaleSlider, true, 50, 50},
      {"leading zeros", u"007", kScaleSlider, true, 7, 7},
      {"blanks around", u" 42 ", kScaleSlider, true, 42, 42},
      {"scale above the slider: settles at its top", u"250", kScaleSlider, true, std::nullopt, 200},
      {"more digits than the slider has", u"2000", kScaleSlider, false, std::nullopt, 200},
      {"empty: the slider's value back", u"", kScaleSlider, true, std::nullopt, kSliderAt},
      {"minus where the slider has no negatives", u"-", kScaleSlider, false, std::nullopt,
       kSliderAt},
      {"minus alone on the offset", u"-", kOffsetSlider, true, std::nullopt, kSliderAt},
      {"negative offset", u"-5", kOffsetSlider, true, -5, -5},
      {"lowest offset", u"-128", kOffsetSlider, true, -128, -128},
      {"below the offset slider", u"-300", kOffsetSlider, true, std::nullopt, -128},
      {"too long even negative", u"-1280", kOffsetSlider, false, std::nullopt, -128},
      {"letters", u"12a", kScaleSlider, false, std::nullopt, kSliderAt},
      {"a blank inside", u"5 0", kScaleSlider, false, std::nullopt, kSliderAt},
      {"plus sign", u"+5", kScaleSlider, false, std::nullopt, kSliderAt},
      {"full-width digits", u"\uff11\uff12", kScaleSlider, false, std::nullopt, kSliderAt},
      {"test level", u"255", kTestSlider, true, 255, 255},
      // Pasted past the box's rules: still brought into the range.
      {"beyond any whole number", u"99999999999", kScaleSlider, false, std::nullopt, 200},
      {"beyond any whole number, negative", u"-99999999999", kOffsetSlider, false, std::nullopt,
       -128},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BoxTakes(c.text, c.range), c.takes);
    EXPECT_EQ(SliderValueWhileTyping(c.text, c.range), c.live);
    EXPECT_EQ(SettledValue(c.text, c.range, kSliderAt), c.settled);
  }
}

// Every position of every slider shows as text the box takes and settles
// back at the same position.
TEST(SliderBoxTest, EveryPositionRoundTrips) {
  for (const SliderRange range : {kScaleSlider, kOffsetSlider, kTestSlider}) {
    for (int32_t value = range.low; value <= range.high; ++value) {
      SCOPED_TRACE(value);
      const std::u16string text = SliderBoxText(value);
      ASSERT_TRUE(BoxTakes(text, range));
      ASSERT_EQ(SliderValueWhileTyping(text, range), value);
      ASSERT_EQ(SettledValue(text, range, range.low), value);
    }
  }
}

TEST(SliderBoxTest, TheBoxFollowsTheSliderButNotUnderTheCaret) {
  const struct {
    const char* name;
    std::u16string box;
    int32_t slider;
    std::optional<std::u16string> text;
  } cases[] = {
      {"slider dragged", u"5", 6, u"6"},
      {"typed with a leading zero, slider followed", u"05", 5, std::nullopt},
      {"minus zero is zero", u"-0", 0, std::nullopt},
      {"a minus alone", u"-", 0, u"0"},
      {"empty", u"", -12, u"-12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BoxTextAfterSlider(c.box, c.slider), c.text);
  }
}

// The test slider's box shows the DMX level test mode sends for the
// slider's position, at every position; the editor's sliders show their own.
TEST(SliderBoxTest, TheTestSliderRunsFromItsTopLevelDown) {
  for (int32_t position = kTestSlider.low; position <= kTestSlider.high; ++position) {
    SCOPED_TRACE(position);
    const int32_t shown = SliderPosition(position, kTestSlider, SliderDirection::AgainstValue);
    ASSERT_EQ(TestDmxValue(position), shown);
    ASSERT_EQ(position, SliderPosition(shown, kTestSlider, SliderDirection::AgainstValue));
  }
  EXPECT_EQ(-12, SliderPosition(-12, kOffsetSlider, SliderDirection::WithValue));
}

}  // namespace
}  // namespace tandrel
