// Tests of the room a text gets: it grows only as far as needed, into free
// space beside and below it, never over a neighbour or past the client area,
// on the side away from its anchor first; and the smaller font chosen where
// no room is left.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "layout/TextRoom.h"
#include "tests/native/BoxPrinting.h"

namespace tandrel::layout {

namespace {

constexpr Extent kClient{300, 200};
constexpr int kGap = 2;

struct RoomCase {
  std::string name;
  Box box;
  Extent needed;
  Anchor anchor;
  std::vector<Box> others;
  Box expected;
  bool fits;
};

void PrintTo(const RoomCase& c, std::ostream* os) { *os << c.name; }

class RoomForTextTest : public ::testing::TestWithParam<RoomCase> {};

TEST_P(RoomForTextTest, GrowsIntoFreeSpaceOnly) {
  const RoomCase& c = GetParam();
  const Room room = RoomForText(c.box, c.needed, c.anchor, kClient, c.others, kGap);
  EXPECT_EQ(c.expected, room.box);
  EXPECT_EQ(c.fits, room.fits);
  for (const Box& other : c.others) {
    const bool overlaps = room.box.left < other.Right() && other.left < room.box.Right() &&
                          room.box.top < other.Bottom() && other.top < room.box.Bottom();
    const bool overlappedBefore = c.box.left < other.Right() && other.left < c.box.Right() &&
                                  c.box.top < other.Bottom() && other.top < c.box.Bottom();
    EXPECT_TRUE(!overlaps || overlappedBefore) << "grown over a neighbour";
  }
}

// The route editor's rows: a right-aligned label left of a control.
constexpr Box kLabel{10, 20, 100, 16};
constexpr Box kControlRight{120, 20, 150, 20};

INSTANTIATE_TEST_SUITE_P(
    Cases, RoomForTextTest,
    ::testing::Values(RoomCase{"AlreadyFitsStaysAsDesigned",
                               kLabel,
                               {80, 12},
                               Anchor::Right,
                               {kControlRight},
                               kLabel,
                               true},
                      RoomCase{"ExactFitStays", kLabel, {100, 16}, Anchor::Left, {}, kLabel, true},
                      RoomCase{"RightAlignedGrowsLeftFirst",
                               kLabel,
                               {105, 12},
                               Anchor::Right,
                               {kControlRight},
                               {5, 20, 105, 16},
                               true},
                      RoomCase{"RightAlignedTakesTheRightWhenTheLeftIsUsedUp",
                               kLabel,
                               {112, 12},
                               Anchor::Right,
                               {kControlRight},
                               {2, 20, 112, 16},
                               true},
                      RoomCase{"LeftAlignedGrowsRightFirst",
                               kLabel,
                               {104, 12},
                               Anchor::Left,
                               {kControlRight},
                               {10, 20, 104, 16},
                               true},
                      RoomCase{"StopsAGapShortOfTheNeighbour",
                               kLabel,
                               {200, 12},
                               Anchor::Left,
                               {kControlRight},
                               {2, 20, 116, 16},
                               false},
                      RoomCase{"ANeighbourInAnotherRowDoesNotBound",
                               kLabel,
                               {200, 12},
                               Anchor::Left,
                               {{120, 40, 150, 20}},
                               {10, 20, 200, 16},
                               true},
                      RoomCase{"BoundedByTheClientArea",
                               {250, 20, 40, 16},
                               {100, 12},
                               Anchor::Left,
                               {},
                               {198, 20, 100, 16},
                               true},
                      RoomCase{"ClientAreaTooNarrow",
                               {10, 20, 100, 16},
                               {400, 12},
                               Anchor::Left,
                               {},
                               {2, 20, 296, 16},
                               false},
                      RoomCase{"GrowsDownwards",
                               kLabel,
                               {90, 30},
                               Anchor::Left,
                               {kControlRight},
                               {10, 20, 100, 30},
                               true},
                      RoomCase{"GrowsUpwardsWhenBelowIsTaken",
                               kLabel,
                               {90, 30},
                               Anchor::Left,
                               {{0, 40, 300, 20}},
                               {10, 8, 100, 30},
                               true},
                      RoomCase{"TheCornerGainedSidewaysIsChecked",
                               kLabel,
                               {130, 30},
                               Anchor::Left,
                               {{115, 40, 20, 20}, {0, 0, 300, 10}},
                               {10, 12, 130, 26},
                               false},
                      RoomCase{"ADesignedOverlapBoundsNothing",
                               kLabel,
                               {140, 12},
                               Anchor::Left,
                               {{50, 25, 20, 5}},
                               {10, 20, 140, 16},
                               true},
                      RoomCase{"DesignedCloserThanTheGapDoesNotShrink",
                               {0, 0, 50, 16},
                               {60, 12},
                               Anchor::Left,
                               {{51, 0, 20, 16}},
                               {0, 0, 50, 16},
                               false}),
    [](const auto& info) { return info.param.name; });

struct FontCase {
  std::string name;
  int height;
  Extent needed;
  Extent room;
  int expected;
};

void PrintTo(const FontCase& c, std::ostream* os) { *os << c.name; }

class FittingFontHeightTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(FittingFontHeightTest, ShrinksInProportion) {
  const FontCase& c = GetParam();
  EXPECT_EQ(c.expected, FittingFontHeight(c.height, c.needed, c.room));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FittingFontHeightTest,
    ::testing::Values(
        FontCase{"FitsKeepsTheHeight", 16, {80, 16}, {100, 20}, 16},
        FontCase{"TooWideShrinksByWidth", 16, {200, 16}, {150, 20}, 12},
        FontCase{"TooHighShrinksByHeight", 20, {50, 20}, {100, 15}, 15},
        FontCase{"TheTighterDimensionDecides", 20, {200, 20}, {150, 10}, 10},
        FontCase{"NeverBelowTheSmallest", 16, {1000, 16}, {10, 16}, kSmallestFontHeight},
        FontCase{"ASmallFontIsNotGrownToTheSmallest", 4, {100, 4}, {10, 4}, 4},
        FontCase{"NoRoomAtAllStillLeavesAFont", 16, {100, 16}, {-5, 0}, kSmallestFontHeight},
        FontCase{"NothingToMeasureKeepsTheHeight", 16, {0, 0}, {10, 10}, 16}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tandrel::layout
