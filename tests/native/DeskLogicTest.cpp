// The stand-in host desk's decisions: reading a typed channel value, which
// channels stand out as just changed, which lines the log pane keeps, and
// where the desk goes beside the tool window.
#include <gtest/gtest.h>

#include <string>

#include "host/desk/logic/ChangeHighlights.h"
#include "host/desk/logic/ChannelValueInput.h"
#include "host/desk/logic/DeskPlacement.h"
#include "host/desk/logic/LogPaneLines.h"

namespace tandrel::desk {
namespace {

struct ValueCase {
  const char* name;
  const char* text;
  int value;              // expected value, or -1 when refused
  const char* inMessage;  // part of the refusal's message
};

void PrintTo(const ValueCase& value, std::ostream* out) { *out << value.name; }

class ChannelValueInputTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ChannelValueInputTest, ReadsOrRefusesWithAMessage) {
  const ValueCase& c = GetParam();
  const ChannelValueInput input = ReadChannelValue(c.text);
  if (c.value >= 0) {
    ASSERT_TRUE(input.value.has_value()) << input.error;
    EXPECT_EQ(c.value, *input.value);
    EXPECT_TRUE(input.error.empty());
  } else {
    EXPECT_FALSE(input.value.has_value()) << *input.value;
    EXPECT_NE(std::string::npos, input.error.find(c.inMessage)) << input.error;
    EXPECT_NE(std::string::npos, input.error.find("from 0 to 255")) << input.error;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChannelValueInputTest,
    ::testing::Values(
        ValueCase{"Zero", "0", 0, ""}, ValueCase{"Top", "255", 255, ""},
        ValueCase{"Middle", "200", 200, ""}, ValueCase{"SpacesAndTabsAround", " \t42 ", 42, ""},
        ValueCase{"LeadingZeros", "007", 7, ""}, ValueCase{"OneOverTop", "256", -1, "\"256\""},
        ValueCase{"FarOverTop", "300", -1, "\"300\""},
        ValueCase{"DigitsBeyondAnyInteger", "99999999999999999999999", -1,
                  "\"99999999999999999999999\""},
        ValueCase{"Letters", "abc", -1, "\"abc\""},
        ValueCase{"Empty", "", -1, "Type a channel value"},
        ValueCase{"OnlyBlanks", "  \t", -1, "Type a channel value"},
        ValueCase{"Negative", "-1", -1, "\"-1\""}, ValueCase{"PlusSign", "+5", -1, "\"+5\""},
        ValueCase{"NegativeZero", "-0", -1, "\"-0\""}, ValueCase{"Fraction", "2.5", -1, "\"2.5\""},
        ValueCase{"SpaceInside", "1 2", -1, "\"1 2\""},
        ValueCase{"TrailingLetter", "12x", -1, "\"12x\""},
        ValueCase{"Hex", "0x10", -1, "\"0x10\""}),
    [](const auto& info) { return std::string(info.param.name); });

class ChangeHighlightsTest : public ::testing::Test {
 protected:
  static constexpr ChangeHighlights::Millis kHold = 1000;
  ChangeHighlights highlights_{32, kHold};
};

TEST_F(ChangeHighlightsTest, AChangedValueStandsOutForTheHoldTime) {
  EXPECT_TRUE(highlights_.Observe(9, 110, 100));
  EXPECT_TRUE(highlights_.IsHighlighted(9, 100));
  EXPECT_TRUE(highlights_.IsHighlighted(9, 100 + kHold - 1));
  EXPECT_FALSE(highlights_.IsHighlighted(9, 100 + kHold));
  EXPECT_FALSE(highlights_.IsHighlighted(8, 100));
}

TEST_F(ChangeHighlightsTest, TheSameValueAgainIsNoChange) {
  EXPECT_FALSE(highlights_.Observe(9, 0, 100));  // every channel starts at 0
  EXPECT_TRUE(highlights_.Observe(9, 110, 100));
  EXPECT_FALSE(highlights_.Observe(9, 110, 500));
  EXPECT_FALSE(highlights_.IsHighlighted(9, 100 + kHold));  // not renewed
}

TEST_F(ChangeHighlightsTest, TheDesksOwnReportIsNoChangeButTheMirrorsAre) {
  highlights_.Expect(5, 200);
  EXPECT_FALSE(highlights_.Observe(5, 200, 100));
  EXPECT_TRUE(highlights_.Observe(9, 110, 100));
  EXPECT_FALSE(highlights_.IsHighlighted(5, 100));
  // The plug-in writing the desk's channel afterwards is a change again.
  EXPECT_TRUE(highlights_.Observe(5, 17, 120));
}

// The desk's own change is drawn at once, though not highlighted: each
// channel once, and only when its value is new.
TEST_F(ChangeHighlightsTest, TheDesksOwnChangesAreHandedOutForDrawingOnce) {
  highlights_.Expect(5, 200);
  highlights_.Expect(7, 0);  // what it shows already
  highlights_.Expect(5, 201);
  highlights_.Expect(3, 9);
  highlights_.Expect(40, 9);  // outside the host's channels
  std::vector<long> lines{12};
  highlights_.TakeSetByDesk(&lines);
  EXPECT_EQ((std::vector<long>{12, 5, 3}), lines);
  lines.clear();
  highlights_.TakeSetByDesk(&lines);
  EXPECT_TRUE(lines.empty());
  // Set again later: handed out again.
  highlights_.Expect(5, 17);
  highlights_.TakeSetByDesk(&lines);
  EXPECT_EQ(std::vector<long>{5}, lines);
  EXPECT_FALSE(highlights_.IsHighlighted(5, 0));
}

TEST_F(ChangeHighlightsTest, ExpireEndsOnlyTheOldHighlightsAndSaysSo) {
  highlights_.Observe(1, 1, 0);
  highlights_.Observe(2, 1, 600);
  highlights_.Observe(1, 2, 700);  // renewed: now younger than channel 2
  EXPECT_FALSE(highlights_.Expire(kHold));
  EXPECT_EQ((std::vector<long>{2, 1}), highlights_.Highlighted());
  std::vector<long> ended;
  EXPECT_TRUE(highlights_.Expire(600 + kHold, &ended));
  EXPECT_EQ(std::vector<long>{2}, ended);
  EXPECT_EQ(std::vector<long>{1}, highlights_.Highlighted());
  EXPECT_FALSE(highlights_.IsHighlighted(2, 600 + kHold));
  EXPECT_TRUE(highlights_.IsHighlighted(1, 600 + kHold));
  EXPECT_TRUE(highlights_.Expire(700 + kHold));
  EXPECT_TRUE(highlights_.Highlighted().empty());
  EXPECT_FALSE(highlights_.Expire(5 * kHold));
  // Highlighted again after expiring.
  EXPECT_TRUE(highlights_.Observe(2, 9, 6 * kHold));
  EXPECT_EQ(std::vector<long>{2}, highlights_.Highlighted());
}

TEST_F(ChangeHighlightsTest, ChannelsOutsideTheHostsRangeAreIgnored) {
  for (long channel : {0L, -1L, 33L}) {
    SCOPED_TRACE(channel);
    EXPECT_FALSE(highlights_.Observe(channel, 5, 0));
    highlights_.Expect(channel, 5);
    EXPECT_FALSE(highlights_.IsHighlighted(channel, 0));
  }
  EXPECT_TRUE(highlights_.Observe(32, 5, 0));
  EXPECT_TRUE(highlights_.Highlighted() == std::vector<long>{32});
  EXPECT_EQ(0, ChangeHighlights(0).ChannelCount());
}

TEST_F(ChangeHighlightsTest, EveryChannelOfAFullHostChangingAtOnce) {
  ChangeHighlights full(32767, kHold);
  for (long channel = 1; channel <= 32767; ++channel) full.Observe(channel, 1, 0);
  EXPECT_EQ(32767u, full.Highlighted().size());
  EXPECT_TRUE(full.Expire(kHold));
  EXPECT_TRUE(full.Highlighted().empty());
}

TEST(LogPaneLinesTest, KeepsTheNewestLinesWithinItsCapacity) {
  LogPaneLines pane(3);
  for (const char* line : {"a", "b", "c", "d", "e"}) pane.Append(line);
  EXPECT_EQ(3u, pane.Size());
  EXPECT_EQ(2u, pane.Dropped());
  EXPECT_EQ("c\nd\ne", pane.Text("\n"));
}

TEST(LogPaneLinesTest, EmptyLinesKeepTheirPlace) {
  LogPaneLines pane(4);
  for (const char* line : {"", "x", ""}) pane.Append(line);
  EXPECT_EQ("\r\nx\r\n", pane.Text("\r\n"));
  EXPECT_EQ("", LogPaneLines().Text("\r\n"));
}

TEST(LogPaneLinesTest, ABurstLargerThanThePaneSkipsWhatWouldBeDroppedAnyway) {
  LogPaneLines pane(100);
  EXPECT_EQ(0u, pane.Skippable(100));
  EXPECT_EQ(400u, pane.Skippable(500));
  pane.NoteSkipped(pane.Skippable(500));
  for (int i = 400; i < 500; ++i) pane.Append(std::to_string(i));
  EXPECT_EQ(100u, pane.Size());
  EXPECT_EQ(400u, pane.Dropped());
  EXPECT_EQ(0u, pane.Text("\n").rfind("400\n", 0));
  EXPECT_EQ(1u, LogPaneLines(0).Capacity());  // a pane always shows the newest line
}

void PrintTo(const ScreenRect& r, std::ostream* out) {
  *out << "{" << r.left << "," << r.top << " - " << r.right << "," << r.bottom << "}";
}

struct PlacementCase {
  const char* name;
  ScreenRect desk, tool, workArea, expected;
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class DeskPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

constexpr long kGap = 8;
constexpr ScreenRect kScreen{0, 0, 1024, 768};

TEST_P(DeskPlacementTest, LeavesTheToolWindowInView) {
  const PlacementCase& c = GetParam();
  const ScreenRect placed = PlaceDesk(c.desk, c.tool, c.workArea, kGap);
  EXPECT_EQ(placed, c.expected);
  EXPECT_EQ(placed.Width(), c.desk.Width());
  EXPECT_EQ(placed.Height(), c.desk.Height());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeskPlacementTest,
    ::testing::Values(
        PlacementCase{"KeptWhereItCoversNothing",
                      {400, 200, 1016, 719},
                      {0, 0, 200, 100},
                      kScreen,
                      {400, 200, 1016, 719}},
        PlacementCase{"KeptWithoutAToolWindow", {0, 0, 616, 519}, {}, kScreen, {0, 0, 616, 519}},
        // The window manager's one corner for both: the desk goes right of it.
        PlacementCase{
            "BothInTheCorner", {0, 0, 616, 519}, {0, 0, 200, 100}, kScreen, {208, 0, 824, 519}},
        // No room on the right: below it.
        PlacementCase{"ToolAtTheRightEdge",
                      {400, 0, 1016, 519},
                      {824, 0, 1024, 100},
                      kScreen,
                      {400, 108, 1016, 627}},
        // No room on the right or below: on the left.
        PlacementCase{"ToolInTheBottomRightCorner",
                      {400, 200, 1016, 719},
                      {620, 400, 1024, 768},
                      kScreen,
                      {0, 200, 616, 719}},
        // Room nowhere: the side where it covers least.
        PlacementCase{"CoversLeastWhereItFitsNowhere",
                      {0, 0, 500, 500},
                      {200, 50, 500, 550},
                      {0, 0, 800, 600},
                      {300, 0, 800, 500}},
        // Larger than the work area: its top left corner stays in it.
        PlacementCase{"LargerThanTheWorkArea",
                      {100, 100, 1100, 900},
                      {0, 0, 200, 300},
                      {0, 0, 640, 480},
                      {0, 0, 1000, 800}},
        // A work area that does not start at 0 (a taskbar on the left, a second screen).
        PlacementCase{"WorkAreaAwayFromTheOrigin",
                      {1100, 40, 1716, 559},
                      {1100, 40, 1300, 140},
                      {1064, 40, 2048, 768},
                      {1308, 40, 1924, 559}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace tandrel::desk
