// Tests of the route label: its exact format (the sign part of the offset, the
// INV suffix), the decimals it is made of, and the route MakeRoute builds.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "mirror/RouteLabel.h"
#include "tests/native/RoutePrinting.h"

namespace tandrel {
namespace {

constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();

struct LabelCase {
  std::string name;
  int32_t source;
  int32_t target;
  int32_t scale;
  int32_t offset;
  bool invert;
  std::u16string expected;
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class RouteLabelTest : public ::testing::TestWithParam<LabelCase> {};

// The editor labels a route from its channel lists' texts, which are the
// channels' decimals; MakeRoute must arrive at the same text.
TEST_P(RouteLabelTest, FormatsLabel) {
  const LabelCase& c = GetParam();
  EXPECT_EQ(
      FormatRouteLabel(DecimalText(c.source), DecimalText(c.target), c.scale, c.offset, c.invert),
      c.expected);
  EXPECT_EQ(MakeRoute(c.source, c.target, c.scale, c.offset, c.invert).Label, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RouteLabelTest,
    ::testing::Values(
        LabelCase{"PlainRoute", 3, 7, 100, 0, false, u"3 --> (Ch7 * 100%) + 0"},
        LabelCase{"NegativeOffsetInverted", 3, 7, 100, -5, true, u"3 --> (Ch7 * 100%) - 5 INV"},
        LabelCase{"ConstantHigh", 12, 40, 0, 128, false, u"12 --> (Ch40 * 0%) + 128"},
        LabelCase{"ConstantLow", 12, 40, 0, -128, false, u"12 --> (Ch40 * 0%) - 128"},
        // The sign part: zero counts as positive, the magnitude follows the sign.
        LabelCase{"OffsetMinusOne", 1, 2, 50, -1, false, u"1 --> (Ch2 * 50%) - 1"},
        LabelCase{"OffsetPlusOne", 1, 2, 50, 1, false, u"1 --> (Ch2 * 50%) + 1"},
        LabelCase{"ZeroOffsetInverted", 1, 2, 200, 0, true, u"1 --> (Ch2 * 200%) + 0 INV"},
        LabelCase{"PositiveOffsetInverted", 512, 511, 200, 128, true,
                  u"512 --> (Ch511 * 200%) + 128 INV"},
        LabelCase{"WidestChannels", 32767, 32767, 100, 0, false, u"32767 --> (Ch32767 * 100%) + 0"},
        // The magnitude of the lowest offset does not fit in 32 bits.
        LabelCase{"LowestOffset", 1, 2, 100, kInt32Min, false, u"1 --> (Ch2 * 100%) - 2147483648"}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

TEST(DecimalTextTest, WritesPlainDecimals) {
  struct Case {
    int32_t value;
    std::u16string expected;
  };
  const Case cases[]{
      {0, u"0"},
      {7, u"7"},
      {10, u"10"},
      {512, u"512"},
      {-1, u"-1"},
      {-128, u"-128"},
      {kInt32Max, u"2147483647"},
      {kInt32Min, u"-2147483648"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(DecimalText(c.value), c.expected);
  }
}

TEST(MakeRouteTest, FillsEveryFieldFromTheControls) {
  EXPECT_EQ(MakeRoute(12, 40, 200, -128, true),
            (RouteEntry{u"12 --> (Ch40 * 200%) - 128 INV", 12, 40, 200, -128, true}));
  EXPECT_EQ(MakeRoute(3, 7, 0, 128, false),
            (RouteEntry{u"3 --> (Ch7 * 0%) + 128", 3, 7, 0, 128, false}));
}

// Every label the route editor writes has its form, so a label left behind
// by a spreadsheet can be told from one a person wrote.
TEST(IsRouteEditorLabelTest, KnowsTheEditorsLabelsFromOthers) {
  const std::u16string points =
      MakeRoute(4, 10, 50, 0, false, {{CurveKind::Points, {{0, 0}, {255, 255}}}, 0, 255, u""})
          .Label;
  const struct {
    const char* name;
    std::u16string label;
    bool editors;
  } cases[] = {
      {"plain", u"1 --> (Ch2 * 100%) + 0", true},
      {"negative offset, inverted", u"3 --> (Ch7 * 100%) - 5 INV", true},
      {"extras and a name", u"3 --> (Ch9 * 100%) + 0 [10..200 sq] Front wash L", true},
      {"limits only", u"3 --> (Ch9 * 100%) + 0 [0..100]", true},
      {"a curve only, inverted, named", u"3 --> (Ch9 * 100%) + 0 INV [root] Hazer", true},
      {"a point table", points, true},
      {"a name alone", u"3 --> (Ch9 * 100%) + 0 Dimmer 5", true},
      {"a name that looks like a bracket", u"3 --> (Ch9 * 100%) + 0 [x]", true},
      {"numbers out of the editor's reach", u"-4 --> (Ch0 * -7%) - 2147483648", true},
      {"a label of the user's", u"B\u00fchne links", false},
      {"empty", u"", false},
      {"a leading zero", u"3 --> (Ch07 * 100%) + 0", false},
      {"minus zero", u"3 --> (Ch7 * 100%) - 0", false},
      {"a plus sign on a channel", u"+3 --> (Ch7 * 100%) + 0", false},
      {"text straight after the rule", u"3 --> (Ch7 * 100%) + 0x", false},
      {"a blank at the end", u"3 --> (Ch7 * 100%) + 0 ", false},
      {"the rule cut short", u"3 --> (Ch7 * 100%)", false},
      {"beyond 32 bits", u"3 --> (Ch7 * 100%) + 2147483648", false},
      {"a name too long", u"3 --> (Ch7 * 100%) + 0 " + std::u16string(65, u'x'), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsRouteEditorLabel(c.label), c.editors);
  }
}

TEST(EditorLabelTest, IsTheLabelMakeRouteGivesTheRoutesValues) {
  RouteEntry route =
      MakeRoute(3, 9, 100, -5, true, {{CurveKind::Square, {}}, 10, 200, u"Front wash L"});
  const std::u16string label = route.Label;
  route.Label = u"anything";
  EXPECT_EQ(EditorLabel(route), label);
  EXPECT_EQ(label, u"3 --> (Ch9 * 100%) - 5 INV [10..200 sq] Front wash L");
}

}  // namespace
}  // namespace tandrel
