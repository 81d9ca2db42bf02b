// Tests of find in the configuration list: a channel number finds routes by
// source or target, other text finds labels and names in any letter case,
// and F3 goes to the next match and round again.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "mirror/RouteFind.h"
#include "mirror/RouteLabel.h"
#include "tests/native/TestRoutes.h"

namespace tandrel {
namespace {

class RouteFindTest : public ::testing::Test {
 protected:
  RouteFindTest() {
    RouteEntry hazer = Route(7, 8);
    hazer.Label = u"B\u00fchne links";  // a label of a route file
    hazer.Extras.Name = u"Hazer";
    table_.Assign({Route(1, 2), Route(12, 3),
                   MakeRoute(5, 12, 100, 0, false, {{}, 0, 255, u"Front Wash \u00dc"}), hazer});
    for (const RouteEntry& route : table_.entries()) lines_.push_back(route.Label);
    lines_.push_back(u"\u0421\u0446\u0435\u043d\u0430 12");  // a line without a record
  }
  RouteTable table_;
  std::vector<std::u16string> lines_;
};

TEST_F(RouteFindTest, FindsByChannelOrByText) {
  const struct {
    const char* name;
    std::u16string text;
    std::vector<int32_t> lines;
  } cases[] = {
      {"channel as source of one, target of another", u"12", {1, 2}},
      {"channel with blanks around it", u" 2 ", {0}},
      {"a channel no route has", u"-3", {}},
      {"a name in another case, in the label", u"wash", {2}},
      {"a name not in the label", u"HAZER", {3}},
      {"Latin-1 letters in either case", u"b\u00dcHNE", {3}},
      {"a Latin-1 letter, capital or small", u"\u00fc", {2, 3}},
      {"label text", u"(ch2 *", {0}},
      {"Cyrillic in a line without a route", u"\u0421\u0426\u0415\u041d\u0410", {4}},
      {"digits among other text are text", u"12 --> (", {1}},
      {"too long for a number: text", u"99999999999", {}},
      {"empty", u"", {}},
      {"blanks only", u"   ", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindRoutes(lines_, &table_, c.text), c.lines);
  }
  EXPECT_EQ(FindRoutes(lines_, nullptr, u"hazer"), std::vector<int32_t>{})
      << "no table: labels only";
  EXPECT_EQ(FindRoutes(lines_, nullptr, u"12"), std::vector<int32_t>{});
}

TEST(NextMatchTest, GoesToTheNextMatchAndRoundAgain) {
  const std::vector<int32_t> matches{2, 5, 9};
  const struct {
    int32_t focused;
    int32_t next;
  } cases[] = {{-1, 2}, {0, 2}, {2, 5}, {5, 9}, {7, 9}, {9, 2}, {40, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.focused);
    EXPECT_EQ(NextMatch(matches, c.focused), c.next);
  }
  EXPECT_EQ(NextMatch({}, 3), -1);
}

TEST(LineRunsTest, ConsecutiveMatchesMakeOneRun) {
  EXPECT_EQ(LineRuns({}), std::vector<LineRun>{});
  EXPECT_EQ(LineRuns({4}), (std::vector<LineRun>{{4, 4}}));
  EXPECT_EQ(LineRuns({0, 1, 2, 5, 7, 8}), (std::vector<LineRun>{{0, 2}, {5, 5}, {7, 8}}));
}

// What the find box says, in both languages: the count's plural and the
// empty cases are their own texts.
TEST(FindSummaryTest, SaysHowManyMatchOrWhereF3Went) {
  const struct {
    text::Language language;
    std::u16string_view typed;
    size_t matches;
    std::u16string said;
  } cases[] = {
      {text::Language::English, u"212", 0, u"No route matches."},
      {text::Language::English, u"212", 1, u"1 route matches."},
      {text::Language::English, u"wash", 400, u"400 routes match."},
      {text::Language::English, u"  ", 0, u"Type a channel or a text."},
      {text::Language::German, u"212", 0, u"Keine Route passt."},
      {text::Language::German, u"wash", 3, u"3 Routen passen."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.matches));
    text::UseLanguage(c.language);
    EXPECT_EQ(FindSummary(c.typed, c.matches), c.said);
  }
  text::UseLanguage(text::Language::German);
  EXPECT_EQ(FindPositionText({2, 5, 9}, 5), u"Treffer 2 von 3.");
  text::UseLanguage(text::Language::English);
  EXPECT_EQ(FindPositionText({2, 5, 9}, 2), u"Match 1 of 3.");
  EXPECT_EQ(FindPositionText({2, 5, 9}, 9), u"Match 3 of 3.");
}

TEST(FoldCaseTest, SmallLettersOfTheScriptsLabelsUse) {
  const struct {
    char16_t c;
    char16_t folded;
  } cases[] = {
      {u'A', u'a'},     {u'z', u'z'},     {u'@', u'@'},     {0x00C4, 0x00E4},  // A umlaut
      {0x00D7, 0x00D7},                                                        // times sign
      {0x00DF, 0x00DF},                                                        // sharp s
      {0x0100, 0x0101}, {0x0101, 0x0101}, {0x0139, 0x013A}, {0x013A, 0x013A}, {0x0130, u'i'},
      {0x0178, 0x00FF}, {0x017D, 0x017E}, {0x0149, 0x0149}, {0x03A3, 0x03C3}, {0x03A2, 0x03A2},
      {0x0401, 0x0451}, {0x042F, 0x044F}, {0x20AC, 0x20AC},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.c));
    EXPECT_EQ(static_cast<int>(FoldCase(c.c)), static_cast<int>(c.folded));
  }
}

}  // namespace
}  // namespace tandrel
