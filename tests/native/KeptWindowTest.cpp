// Tests of a window's kept place as stored: what was written reads back the
// same (negative positions of a monitor left of the main one included), and
// a damaged or partial set of values reads as nothing kept, so the window
// opens at its default place instead of somewhere absurd.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "layout/KeptWindow.h"
#include "tests/native/BoxPrinting.h"

namespace tandrel::layout {
namespace {

TEST(KeptWindowTest, WrittenValuesReadBackTheSameWindow) {
  for (const KeptWindow& window : {
           KeptWindow{{{100, 80, 400, 600}, 96}, false},
           KeptWindow{{{-1600, -200, 700, 900}, 144}, true},  // a monitor left of and above
           KeptWindow{{{kFarthestKeptPosition, 0, kLargestKeptSize, 1}, kLargestKeptDpi}, false},
       }) {
    SCOPED_TRACE(::testing::PrintToString(window.placement.box));
    const std::optional<KeptWindow> read = KeptFromValues(ValuesOfKept(window));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(window.placement.box, read->placement.box);
    EXPECT_EQ(window.placement.dpi, read->placement.dpi);
    EXPECT_EQ(window.maximized, read->maximized);
  }
}

TEST(KeptWindowTest, MissingMaximisedStateIsANormalWindow) {
  KeptWindowValues values = ValuesOfKept({{{10, 20, 300, 400}, 120}, true});
  values.maximized.reset();
  const std::optional<KeptWindow> read = KeptFromValues(values);
  ASSERT_TRUE(read.has_value());
  EXPECT_FALSE(read->maximized);
}

struct DamagedCase {
  std::string name;
  void (*damage)(KeptWindowValues&);
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class KeptWindowDamagedTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(KeptWindowDamagedTest, ReadsAsNothingKept) {
  KeptWindowValues values = ValuesOfKept({{{10, 20, 300, 400}, 96}, false});
  GetParam().damage(values);
  EXPECT_FALSE(KeptFromValues(values).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptWindowDamagedTest,
    ::testing::Values(
        DamagedCase{"NoLeft", [](KeptWindowValues& v) { v.left.reset(); }},
        DamagedCase{"NoTop", [](KeptWindowValues& v) { v.top.reset(); }},
        DamagedCase{"NoWidth", [](KeptWindowValues& v) { v.width.reset(); }},
        DamagedCase{"NoHeight", [](KeptWindowValues& v) { v.height.reset(); }},
        DamagedCase{"NoDpi", [](KeptWindowValues& v) { v.dpi.reset(); }},
        DamagedCase{"ZeroWidth", [](KeptWindowValues& v) { v.width = 0u; }},
        // A negative height stored as its 32 bits.
        DamagedCase{"NegativeHeight", [](KeptWindowValues& v) { v.height = 0xFFFFFF9Cu; }},
        DamagedCase{"HugeWidth",
                    [](KeptWindowValues& v) { v.width = uint32_t{kLargestKeptSize} + 1; }},
        DamagedCase{"FarLeft",
                    [](KeptWindowValues& v) { v.left = uint32_t{kFarthestKeptPosition} + 1; }},
        // INT_MIN: a box there would overflow every sum.
        DamagedCase{"FarTopNegative", [](KeptWindowValues& v) { v.top = 0x80000000u; }},
        DamagedCase{"ZeroDpi", [](KeptWindowValues& v) { v.dpi = 0u; }},
        DamagedCase{"DpiTooLarge",
                    [](KeptWindowValues& v) { v.dpi = uint32_t{kLargestKeptDpi} + 1; }},
        DamagedCase{"MaximisedNotABoolean", [](KeptWindowValues& v) { v.maximized = 2u; }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tandrel::layout
