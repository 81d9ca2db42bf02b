// Tests of test mode's preview: the slider's DMX value, rounding half to even
// where the engine floors, clamping and inverting, for the cases the
// configuration window shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "mirror/Limits.h"
#include "mirror/MirrorRule.h"
#include "mirror/RouteLabel.h"
#include "mirror/RouteTable.h"
#include "mirror/TestMode.h"
#include "tests/native/RoutePrinting.h"

namespace tandrel {
namespace {

constexpr int32_t kSliderTop = 0;           // slider position of DMX 255
constexpr int32_t kSliderBottom = kDmxMax;  // slider position of DMX 0

RouteEntry Shaping(int16_t scale, int16_t offset, bool invert) {
  RouteEntry route;
  route.SourceChannel = 1;
  route.TargetChannel = 2;
  route.ScalePercent = scale;
  route.Offset = offset;
  route.Invert = invert;
  return route;
}

struct SliderCase {
  std::string name;
  int32_t position;
  int16_t scale;
  int16_t offset;
  bool invert;
  int32_t source;  // DMX value of the slider position
  int32_t target;  // the preview's value for the route's target
};

void PrintTo(const SliderCase& c, std::ostream* os) { *os << c.name; }

class TestModeSliderTest : public ::testing::TestWithParam<SliderCase> {};

TEST_P(TestModeSliderTest, ShowsSourceAndTarget) {
  const SliderCase& c = GetParam();
  const int32_t dmx = TestDmxValue(c.position);
  EXPECT_EQ(dmx, c.source);
  EXPECT_EQ(ComputeTestValue(Shaping(c.scale, c.offset, c.invert), dmx), c.target);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TestModeSliderTest,
    ::testing::Values(SliderCase{"TopPassesThrough", kSliderTop, 100, 0, false, 255, 255},
                      SliderCase{"BottomPassesThrough", kSliderBottom, 100, 0, false, 0, 0},
                      SliderCase{"BottomWithOffset", kSliderBottom, 100, 20, false, 0, 20},
                      SliderCase{"BottomInverted", kSliderBottom, 100, 0, true, 0, 255},
                      // Ties go to the even neighbour: 127.5 -> 128, 2.5 -> 2, 1.5 -> 2.
                      SliderCase{"HalfOfTopRoundsUpToEven", kSliderTop, 50, 0, false, 255, 128},
                      SliderCase{"HalfOfFiveRoundsDownToEven", 250, 50, 0, false, 5, 2},
                      SliderCase{"HalfOfThreeRoundsUpToEven", 252, 50, 0, false, 3, 2},
                      SliderCase{"NegativeTieToEven", 250, -50, 0, true, 5,
                                 255},  // -2.5 -> -2, clamped to 0
                      // The offset is added before rounding: 3.5 + 1 = 4.5 -> 4, not 4 + 1.
                      SliderCase{"OffsetBeforeRounding", 248, 50, 1, false, 7, 4},
                      SliderCase{"TieAfterNegativeOffset", 252, 50, -1, false, 3, 0}),  // 0.5 -> 0
    [](const ::testing::TestParamInfo<SliderCase>& info) { return info.param.name; });

TEST(TestModeTest, ClampsBeforeInverting) {
  struct Case {
    const char* name;
    int32_t dmx;
    int16_t scale;
    int16_t offset;
    int32_t plain;
    int32_t inverted;
  };
  const Case cases[]{
      {"AboveTheTop", 200, 200, 0, 255, 0},
      {"BelowTheBottom", 10, 100, -128, 0, 255},
      {"NegativeScale", 255, -100, 0, 0, 255},
      {"WidestValues", std::numeric_limits<int32_t>::max(), std::numeric_limits<int16_t>::max(),
       std::numeric_limits<int16_t>::max(), 255, 0},
      {"LowestValues", std::numeric_limits<int32_t>::min(), std::numeric_limits<int16_t>::max(),
       std::numeric_limits<int16_t>::min(), 0, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ComputeTestValue(Shaping(c.scale, c.offset, false), c.dmx), c.plain);
    EXPECT_EQ(ComputeTestValue(Shaping(c.scale, c.offset, true), c.dmx), c.inverted);
  }
}

// The preview and the engine part ways on ties: the engine floors.
TEST(TestModeTest, PreviewRoundsWhereTheEngineFloors) {
  const RouteEntry half = Shaping(50, 0, false);
  EXPECT_EQ(ComputeTestValue(half, kDmxMax), 128);
  EXPECT_EQ(ComputeMirrorValue(half, kDmxMax), 127);
}

// Against the rule written the plain way, in doubles rounded by nearbyint
// under the default rounding mode (to nearest, ties to even), over every DMX
// value and a spread of scales and offsets.
TEST(TestModeTest, AgreesWithRoundingInDoubles) {
  constexpr int kScaleStep = 7;
  constexpr int kOffsetStep = 13;
  for (int scale = -300; scale <= 300; scale += kScaleStep) {
    for (int offset = -260; offset <= 260; offset += kOffsetStep) {
      for (int32_t dmx = kDmxMin; dmx <= kDmxMax; ++dmx) {
        const double shaped = std::nearbyint(dmx * scale / 100.0 + offset);
        const auto expected = static_cast<int32_t>(std::fmin(std::fmax(shaped, kDmxMin), kDmxMax));
        const RouteEntry route =
            Shaping(static_cast<int16_t>(scale), static_cast<int16_t>(offset), false);
        ASSERT_EQ(ComputeTestValue(route, dmx), expected)
            << "scale " << scale << ", offset " << offset << ", DMX " << dmx;
      }
    }
  }
}

}  // namespace
}  // namespace tandrel

namespace tandrel {
namespace {

TEST(TestStep, StartsOnlyInTestModeWithALineSelected) {
  struct Case {
    bool testMode;
    int32_t selected;
    TestStepStart expected;
  };
  for (const Case& c :
       {Case{false, 0, TestStepStart::Ignore}, Case{false, -1, TestStepStart::Ignore},
        Case{true, -1, TestStepStart::NoItemSelected}, Case{true, 0, TestStepStart::Go},
        Case{true, 7, TestStepStart::Go}}) {
    SCOPED_TRACE(::testing::Message() << "test mode " << c.testMode << ", line " << c.selected);
    EXPECT_EQ(c.expected, StartTestStep(c.testMode, c.selected));
  }
}

// With several lines selected, the one with the focus; a focus on a line
// that is not selected does not make it the test's line.
TEST(TestStep, DrivesTheFocusedLineOfTheSelection) {
  struct Case {
    const char* name;
    int32_t caret;
    std::vector<int32_t> selected;
    int32_t expected;
  };
  const Case cases[] = {
      {"one line", 3, {3}, 3},
      {"the focused one of several", 5, {1, 5, 9}, 5},
      {"focus outside the selection: its first line", 4, {1, 5, 9}, 1},
      {"nothing selected, a line focused", 2, {}, -1},
      {"an empty list", -1, {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, FocusedSelectedLine(c.caret, c.selected));
  }
}

TEST(TestStep, SendsTheSelectedRoutesSourceAndTarget) {
  const RouteTable table(
      std::vector<RouteEntry>{MakeRoute(1, 2, 100, 0, false), MakeRoute(5, 9, 50, 0, true)});
  // Slider at the top: DMX 255; 127.5 rounds to 128, inverted 127.
  EXPECT_EQ((TestSend{5, 255, 9, 127}), TestStepValues(&table, 1, 0));
  EXPECT_EQ((TestSend{1, 0, 2, 0}), TestStepValues(&table, 0, 255));
  EXPECT_EQ(std::nullopt, TestStepValues(&table, 2, 0)) << "a line without a record sends nothing";
  EXPECT_EQ(std::nullopt, TestStepValues(nullptr, 0, 0));
}

}  // namespace
}  // namespace tandrel
