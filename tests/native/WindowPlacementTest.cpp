// Tests of where windows go: controls following the configuration window's
// edges as it grows (no control over another, the list taking the space), a
// window opened beside the one it is opened from without covering the
// plug-in's other windows (and what a too small work area does), and a kept
// placement brought back on screen at any DPI and with monitors gone.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "layout/Anchoring.h"
#include "layout/ConfigurationLayout.h"
#include "layout/Twips.h"
#include "layout/WindowPlacement.h"
#include "tests/native/BoxPrinting.h"

namespace tandrel::layout {
namespace {

bool Overlap(const Box& a, const Box& b) {
  return a.left < b.Right() && b.left < a.Right() && a.top < b.Bottom() && b.top < a.Bottom();
}

TEST(AnchoredTest, FollowsTheEdgesItIsAnchoredTo) {
  constexpr Box kBox{10, 10, 50, 20};
  constexpr Extent kLaidOut{100, 100};
  const struct {
    const char* name;
    unsigned edges;
    Extent client;
    Box expected;
  } cases[] = {
      {"left and top: stays", kLeftEdge | kTopEdge, {150, 130}, kBox},
      {"neither: stays", 0, {150, 130}, kBox},
      {"right: moves with it", kRightEdge | kTopEdge, {150, 130}, {60, 10, 50, 20}},
      {"left and right: grows", kLeftEdge | kRightEdge, {150, 130}, {10, 10, 100, 20}},
      {"bottom: moves down", kBottomEdge, {150, 130}, {10, 40, 50, 20}},
      {"all four: grows both ways",
       kLeftEdge | kTopEdge | kRightEdge | kBottomEdge,
       {150, 130},
       {10, 10, 100, 50}},
      {"narrower than laid out: as laid out",
       kRightEdge | kBottomEdge,
       {80, 200},
       {10, 110, 50, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Anchored(kBox, c.edges, kLaidOut, c.client), c.expected);
  }
  EXPECT_EQ(ClientSizeAtLeast({50, 300}, {100, 100}), (Extent{100, 300}));
}

// The configuration window at several sizes and DPIs: every control within
// the client area, none over another, the list taking all the growth.
TEST(ConfigurationLayoutTest, GrowsWithoutControlsMeeting) {
  for (const int dpi : {96, 120, 144}) {
    const Extent smallest{TwipsToPixels(kConfigurationClientTwips.width, dpi),
                          TwipsToPixels(kConfigurationClientTwips.height, dpi)};
    for (const Extent grown :
         {Extent{0, 0}, Extent{600, 0}, Extent{0, 900}, Extent{1400, 700}, Extent{-100, -100}}) {
      SCOPED_TRACE(::testing::Message()
                   << dpi << " dpi, grown " << grown.width << "x" << grown.height);
      const Extent client = ClientSizeAtLeast(
          {smallest.width + grown.width, smallest.height + grown.height}, smallest);
      std::vector<Box> boxes;
      for (const ControlLayout& control : kConfigurationControls) {
        const Box laidOut{
            TwipsToPixels(control.twips.left, dpi), TwipsToPixels(control.twips.top, dpi),
            TwipsToPixels(control.twips.width, dpi), TwipsToPixels(control.twips.height, dpi)};
        const Box box = Anchored(laidOut, control.edges, smallest, client);
        EXPECT_GE(box.left, 0);
        EXPECT_GE(box.top, 0);
        EXPECT_LE(box.Right(), client.width);
        EXPECT_LE(box.Bottom(), client.height);
        if (control.control == ConfigurationControl::List) {
          EXPECT_EQ(box.width - laidOut.width, client.width - smallest.width);
          EXPECT_EQ(box.height - laidOut.height, client.height - smallest.height);
        }
        boxes.push_back(box);
      }
      for (size_t a = 0; a < boxes.size(); ++a) {
        for (size_t b = a + 1; b < boxes.size(); ++b) {
          EXPECT_FALSE(Overlap(boxes[a], boxes[b])) << "controls " << a << " and " << b;
        }
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Opening beside.

constexpr Box kScreen{0, 0, 1920, 1040};

struct BesideCase {
  std::string name;
  Box work;
  Box from;
  std::vector<Box> shown;
  Extent size;
  Box expected;
  bool coversAnother;
};
void PrintTo(const BesideCase& c, std::ostream* os) { *os << c.name; }

class PlaceBesideTest : public ::testing::TestWithParam<BesideCase> {};

TEST_P(PlaceBesideTest, OpensBesideWithinTheWorkArea) {
  const BesideCase& c = GetParam();
  const Placement placement = PlaceBeside(c.work, c.from, c.shown, c.size);
  EXPECT_EQ(placement.box, c.expected);
  EXPECT_EQ(placement.coversAnother, c.coversAnother);
  EXPECT_EQ(placement.box.width, c.size.width);
  EXPECT_EQ(placement.box.height, c.size.height);
  if (!placement.coversAnother) {
    for (const Box& other : c.shown) EXPECT_FALSE(Overlap(placement.box, other));
  }
  // The title bar stays within the work area, always.
  EXPECT_GE(placement.box.left, c.work.left);
  EXPECT_GE(placement.box.top, c.work.top);
  EXPECT_LT(placement.box.top, c.work.Bottom());
}

const Box kTool{100, 100, 300, 400};

INSTANTIATE_TEST_SUITE_P(
    Places, PlaceBesideTest,
    ::testing::Values(
        BesideCase{"RightOfIt", kScreen, kTool, {kTool}, {400, 500}, {408, 100, 400, 500}, false},
        BesideCase{"SlidUpToStayInTheWorkArea",
                   kScreen,
                   {100, 700, 300, 300},
                   {{100, 700, 300, 300}},
                   {400, 500},
                   {408, 532, 400, 500},
                   false},
        BesideCase{"LeftWhereTheRightIsShort",
                   kScreen,
                   {1500, 100, 300, 400},
                   {{1500, 100, 300, 400}},
                   {400, 500},
                   {1092, 100, 400, 500},
                   false},
        BesideCase{"BelowWhereNeitherSideHasRoom",
                   {0, 0, 800, 1040},
                   {200, 100, 400, 300},
                   {{200, 100, 400, 300}},
                   {350, 400},
                   {200, 408, 350, 400},
                   false},
        // The route editor from the configuration window, the tool window
        // already right of it: it goes left.
        BesideCase{"NotOverAnotherOfThePluginsWindows",
                   kScreen,
                   {700, 100, 400, 600},
                   {{700, 100, 400, 600}, {1108, 100, 300, 200}},
                   {500, 300},
                   {192, 100, 500, 300},
                   false},
        // Every side taken: the first free place from the top left, here
        // past the window along the top.
        BesideCase{"AFreePlaceElsewhere",
                   {0, 0, 1200, 1000},
                   {400, 300, 400, 300},
                   {{400, 300, 400, 300},
                    {8, 300, 384, 300},
                    {808, 300, 384, 300},
                    {8, 608, 1184, 384},
                    {8, 8, 584, 284}},
                   {200, 200},
                   {600, 8, 200, 200},
                   false},
        // No free place: the one covering least, right of it slid in.
        BesideCase{"WorkAreaTooSmall",
                   {0, 0, 640, 480},
                   {8, 8, 300, 460},
                   {{8, 8, 300, 460}},
                   {400, 300},
                   {232, 8, 400, 300},
                   true},
        BesideCase{"LargerThanTheWorkArea",
                   {0, 0, 640, 480},
                   kTool,
                   {kTool},
                   {800, 600},
                   {8, 8, 800, 600},
                   true}),
    [](const auto& info) { return info.param.name; });

// The tool window where the host put it, the configuration window opened
// from it, the route editor from that: three windows side by side.
TEST(PlaceBesideTest, ThreeWindowsSideBySide) {
  const Box tool{8, 8, 250, 180};
  const Box conf = PlaceBeside(kScreen, tool, std::vector<Box>{tool}, {330, 560}).box;
  const Box editor = PlaceBeside(kScreen, conf, std::vector<Box>{tool, conf}, {600, 330}).box;
  EXPECT_EQ(conf, (Box{266, 8, 330, 560}));
  EXPECT_EQ(editor, (Box{604, 8, 600, 330}));
}

// ---------------------------------------------------------------------------
// Kept placements.

constexpr Extent kSmallest{300, 400};
const std::vector<Box> kOneMonitor{kScreen};
const std::vector<Box> kTwoMonitors{kScreen, {1920, 0, 1280, 984}};

struct RestoreCase {
  std::string name;
  KeptPlacement kept;
  std::vector<Box> works;
  int dpi;
  Extent smallest;
  Box expected;
};
void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }

class RestorePlacementTest : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(RestorePlacementTest, ComesBackOnScreenAtASensibleSize) {
  const RestoreCase& c = GetParam();
  EXPECT_EQ(RestorePlacement(c.kept, c.works, c.dpi, c.smallest), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kept, RestorePlacementTest,
    ::testing::Values(
        RestoreCase{
            "AsKept", {{100, 100, 500, 600}, 96}, kOneMonitor, 96, kSmallest, {100, 100, 500, 600}},
        RestoreCase{"OnTheSecondMonitor",
                    {{2000, 100, 500, 600}, 96},
                    kTwoMonitors,
                    96,
                    kSmallest,
                    {2000, 100, 500, 600}},
        RestoreCase{"TheSecondMonitorGone",
                    {{2000, 100, 500, 600}, 96},
                    kOneMonitor,
                    96,
                    kSmallest,
                    {1420, 100, 500, 600}},
        RestoreCase{"FarOffEveryMonitor",
                    {{-5000, -3000, 500, 600}, 96},
                    kTwoMonitors,
                    96,
                    kSmallest,
                    {0, 0, 500, 600}},
        RestoreCase{"TitleBarAboveTheScreen",
                    {{100, -20, 500, 600}, 96},
                    kOneMonitor,
                    96,
                    kSmallest,
                    {100, 0, 500, 600}},
        RestoreCase{"HangingOffTheBottom",
                    {{100, 800, 500, 600}, 96},
                    kOneMonitor,
                    96,
                    kSmallest,
                    {100, 440, 500, 600}},
        RestoreCase{"AMonitorLeftOfThePrimary",
                    {{-1000, 200, 500, 600}, 96},
                    {{-1280, 0, 1280, 1000}, kScreen},
                    96,
                    kSmallest,
                    {-1000, 200, 500, 600}},
        RestoreCase{"KeptAt144NowAt96",
                    {{150, 150, 750, 900}, 144},
                    kOneMonitor,
                    96,
                    kSmallest,
                    {150, 150, 500, 600}},
        RestoreCase{"KeptAt96NowAt144",
                    {{100, 100, 500, 600}, 96},
                    kOneMonitor,
                    144,
                    {450, 600},
                    {100, 100, 750, 900}},
        RestoreCase{"LargerThanTheMonitor",
                    {{0, 0, 3000, 2000}, 96},
                    kOneMonitor,
                    96,
                    kSmallest,
                    {0, 0, 1920, 1040}},
        RestoreCase{"SmallerThanItsSmallest",
                    {{100, 100, 100, 100}, 96},
                    kOneMonitor,
                    96,
                    kSmallest,
                    {100, 100, 300, 400}},
        RestoreCase{
            "NoSizeKept", {{100, 100, 0, 0}, 0}, kOneMonitor, 96, kSmallest, {100, 100, 300, 400}},
        // Its smallest size is taller than the monitor: its top stays on it.
        RestoreCase{"SmallestTallerThanTheMonitor",
                    {{100, 100, 300, 700}, 96},
                    {{0, 0, 800, 600}},
                    96,
                    {300, 700},
                    {100, 0, 300, 700}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tandrel::layout
