// The stand-in host desk's decisions: reading a typed channel value, which
// channels stand out as just changed, and which lines the log pane keeps.
#include <gtest/gtest.h>

#include <string>

#include "ChangeHighlights.h"
#include "ChannelValueInput.h"
#include "LogPaneLines.h"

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
    ::testing::Values(ValueCase{"Zero", "0", 0, ""}, ValueCase{"Top", "255", 255, ""},
                      ValueCase{"Middle", "200", 200, ""},
                      ValueCase{"SpacesAndTabsAround", " \t42 ", 42, ""},
                      ValueCase{"LeadingZeros", "007", 7, ""},
                      ValueCase{"OneOverTop", "256", -1, "\"256\""},
                      ValueCase{"FarOverTop", "300", -1, "\"300\""},
                      ValueCase{"DigitsBeyondAnyInteger", "99999999999999999999999", -1,
                                "\"99999999999999999999999\""},
                      ValueCase{"Letters", "abc", -1, "\"abc\""},
                      ValueCase{"Empty", "", -1, "Type a channel value"},
                      ValueCase{"OnlyBlanks", "  \t", -1, "Type a channel value"},
                      ValueCase{"Negative", "-1", -1, "\"-1\""},
                      ValueCase{"PlusSign", "+5", -1, "\"+5\""},
                      ValueCase{"Fraction", "2.5", -1, "\"2.5\""},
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

}  // namespace
}  // namespace tandrel::desk
