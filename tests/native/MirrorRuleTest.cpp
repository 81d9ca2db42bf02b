// Tests of the mirror rule: scaling, flooring (not truncating), clamping,
// inverting, and exact arithmetic over the whole 32-bit input range.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "mirror/Limits.h"
#include "mirror/MirrorRule.h"
#include "tests/native/TestRoutes.h"

namespace tandrel {
namespace {

constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int16_t kInt16Min = std::numeric_limits<int16_t>::min();
constexpr int16_t kInt16Max = std::numeric_limits<int16_t>::max();

struct RuleCase {
  std::string name;
  int16_t scale;
  int16_t offset;
  bool invert;
  int32_t input;
  int32_t expected;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class MirrorRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(MirrorRuleTest, ComputesMirroredValue) {
  const RuleCase& c = GetParam();
  EXPECT_EQ(ComputeMirrorValue(Route(1, 2, c.scale, c.offset, c.invert), c.input), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MirrorRuleTest,
    ::testing::Values(
        // Plain scaling and clamping.
        RuleCase{"Identity", 100, 0, false, 200, 200},
        RuleCase{"ThirdOfFull", 33, 0, false, 255, 84},
        RuleCase{"OverdriveClampsHigh", 150, 0, false, 200, kDmxMax},
        RuleCase{"NegativeOffsetClampsLow", 100, -128, false, 100, kDmxMin},
        RuleCase{"NegativeOffsetClampsLowInverted", 100, -128, true, 100, kDmxMax},
        RuleCase{"DoubleWithOffsetClampsHigh", 200, 128, false, 255, kDmxMax},
        RuleCase{"DoubleWithOffsetClampsHighInverted", 200, 128, true, 255, kDmxMin},
        RuleCase{"ZeroInputBelowZero", 100, -1, false, 0, kDmxMin},
        RuleCase{"ZeroInputBelowZeroInverted", 100, -1, true, 0, kDmxMax},
        RuleCase{"HalfOfOne", 50, 0, false, 1, 0}, RuleCase{"HalfOfTwo", 50, 0, false, 2, 1},
        RuleCase{"HalfOfThree", 50, 0, false, 3, 1}, RuleCase{"HalfOfFull", 50, 0, false, 255, 127},
        RuleCase{"HalfOfFullInverted", 50, 0, true, 255, 128},
        RuleCase{"ExampleRoute", 50, 10, false, 200, 110},
        RuleCase{"InputAboveDmxRangeClamps", 100, 0, false, 256, kDmxMax},
        RuleCase{"NegativeInputClamps", 100, 0, false, -1, kDmxMin},
        // A constant route ignores its input entirely.
        RuleCase{"ConstantAtZero", 0, 128, false, 0, 128},
        RuleCase{"ConstantAtFull", 0, 128, false, 255, 128},
        RuleCase{"ConstantAtInt32Max", 0, 128, false, kInt32Max, 128},
        RuleCase{"ConstantAtInt32Min", 0, 128, false, kInt32Min, 128},
        // Negative products round toward minus infinity; truncating toward zero
        // would give one more in each of these.
        RuleCase{"NegativeScaleClampsLow", -50, 0, false, 3, kDmxMin},
        RuleCase{"NegativeScaleFloorsBeforeOffset", -50, 10, false, 3, 8},
        RuleCase{"NegativeInputFloorsBeforeOffset", 50, 10, false, -3, 8},
        RuleCase{"SmallNegativeFractionFloors", -1, 1, false, 1, 0},
        RuleCase{"NegativeThirdFloors", -33, 200, false, 255, 115},
        RuleCase{"NegativeThirdFloorsInverted", -33, 200, true, 255, kDmxMax - 115},
        RuleCase{"ExactNegativeQuotientUnchanged", -100, 10, false, 3, 7},
        // Products beyond 32 bits stay exact (a 32-bit product would wrap and
        // land on the other side of the range).
        RuleCase{"ProductPastInt32Max", 3, 0, false, 1000000000, kDmxMax},
        RuleCase{"DoubleInt32Max", 200, 0, false, kInt32Max, kDmxMax},
        RuleCase{"DoubleInt32Min", 200, 0, false, kInt32Min, kDmxMin},
        RuleCase{"NegatedInt32Min", -200, 0, false, kInt32Min, kDmxMax},
        RuleCase{"WidestScaleTimesInt32Min", kInt16Max, kInt16Max, false, kInt32Min, kDmxMin},
        RuleCase{"WidestNegativeScaleTimesInt32Min", kInt16Min, kInt16Min, false, kInt32Min,
                 kDmxMax},
        RuleCase{"WidestNegativeScaleTimesInt32Max", kInt16Min, kInt16Max, true, kInt32Max,
                 kDmxMax},
        // Offsets beyond the editor's range still clamp.
        RuleCase{"HugeOffsetClampsHigh", 0, kInt16Max, false, 0, kDmxMax},
        RuleCase{"HugeNegativeOffsetClampsLow", 100, kInt16Min, false, 255, kDmxMin}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tandrel
