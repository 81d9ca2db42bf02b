// Tests of a route's curve and limits: every curve over every DMX value
// against the exact definition of rounding half up, the limits, the whole
// chain through the table's prebuilt shapes, and the curve text and names
// that files and the editor use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "mirror/Limits.h"
#include "mirror/MirrorRule.h"
#include "mirror/RouteCurve.h"
#include "mirror/RouteLabel.h"
#include "mirror/RouteShape.h"
#include "mirror/RouteTable.h"
#include "mirror/TestMode.h"
#include "tests/native/RoutePrinting.h"
#include "tests/native/TestTexts.h"

namespace tandrel {
namespace {

// The exact value of a curve at v as a fraction numerator / denominator
// (denominator > 0), straight from the curve's formula with x = v / 255.
// Root is not a fraction; its check squares instead (below).
struct Fraction {
  int64_t numerator;
  int64_t denominator;
};

Fraction SquareExact(int64_t v) { return {255 * v * v, 255 * 255}; }
Fraction SExact(int64_t v) {
  // 255 (3 x^2 - 2 x^3) = (3 * 255 * 255 v^2 - 2 * 255 v^3) / 255^3
  return {3 * 255 * 255 * v * v - 2 * 255 * v * v * v, 255LL * 255 * 255};
}

// r is floor(q + 1/2) exactly when r - 1/2 <= q < r + 1/2.
bool IsRoundedHalfUp(int64_t r, Fraction q) {
  return (2 * r - 1) * q.denominator <= 2 * q.numerator &&
         2 * q.numerator < (2 * r + 1) * q.denominator;
}
// The same for q = sqrt(255 v): (r - 1/2)^2 <= 255 v < (r + 1/2)^2, times 4.
bool IsRoundedRoot(int64_t r, int64_t v) {
  const int64_t n = 4 * 255 * v;
  return (r == 0 || (2 * r - 1) * (2 * r - 1) <= n) && n < (2 * r + 1) * (2 * r + 1);
}

TEST(CurveValueTest, EveryCurveRoundsItsExactValueHalfUpAtEveryLevel) {
  const std::vector<CurvePoint> points{{0, 0},     {1, 1},   {2, 2},    {100, 37},
                                       {101, 255}, {200, 0}, {255, 128}};
  for (int32_t v = kDmxMin; v <= kDmxMax; ++v) {
    SCOPED_TRACE("v " + std::to_string(v));
    EXPECT_EQ(CurveValue({CurveKind::Linear, {}}, v), v);
    EXPECT_TRUE(IsRoundedHalfUp(CurveValue({CurveKind::Square, {}}, v), SquareExact(v)));
    EXPECT_TRUE(IsRoundedRoot(CurveValue({CurveKind::Root, {}}, v), v));
    EXPECT_TRUE(IsRoundedHalfUp(CurveValue({CurveKind::S, {}}, v), SExact(v)));
    // The point table: the segment around v, by its own formula.
    size_t i = 1;
    while (points[i].in < v) ++i;
    const int64_t x0 = points[i - 1].in, x1 = points[i].in, y0 = points[i - 1].out,
                  y1 = points[i].out;
    const Fraction line{y0 * (x1 - x0) + (y1 - y0) * (v - x0), x1 - x0};
    EXPECT_TRUE(IsRoundedHalfUp(CurveValue({CurveKind::Points, points}, v), line));
  }
}

TEST(CurveValueTest, KnownValuesAndTies) {
  struct Known {
    const char* name;
    RouteCurve curve;
    int32_t v;
    int32_t expected;
  };
  const Known cases[] = {
      {"square of 128 is 64.25", {CurveKind::Square, {}}, 128, 64},
      {"square keeps the ends", {CurveKind::Square, {}}, 255, 255},
      {"root of 64 is 127.75", {CurveKind::Root, {}}, 64, 128},
      {"root of 1 is 15.97", {CurveKind::Root, {}}, 1, 16},
      {"s of 128 is 128.25", {CurveKind::S, {}}, 128, 128},
      {"s of 64 is 40.3", {CurveKind::S, {}}, 64, 40},
      // 0:0 to 2:1 gives 0.5 at 1: half goes up.
      {"a tie goes up", {CurveKind::Points, {{0, 0}, {2, 1}, {255, 255}}}, 1, 1},
      {"falling line tie", {CurveKind::Points, {{0, 1}, {2, 0}, {255, 0}}}, 1, 1},
      {"a point gives its output", {CurveKind::Points, {{0, 0}, {128, 40}, {255, 255}}}, 128, 40},
      {"between points", {CurveKind::Points, {{0, 0}, {128, 40}, {255, 255}}}, 192, 148},
      // A table the rules refuse never reaches a route; should one, the value passes.
      {"a bad table passes the value", {CurveKind::Points, {{0, 0}}}, 77, 77},
  };
  for (const Known& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CurveValue(c.curve, c.v), c.expected);
  }
}

// The double formulas give the same results: no level lies so near a rounding
// step that the exact and the floating-point value round apart.
TEST(CurveValueTest, AgreesWithDoubleFormulas) {
  for (int32_t v = kDmxMin; v <= kDmxMax; ++v) {
    SCOPED_TRACE("v " + std::to_string(v));
    const double x = v / 255.0;
    EXPECT_EQ(CurveValue({CurveKind::Square, {}}, v),
              static_cast<int32_t>(std::floor(255 * x * x + 0.5)));
    EXPECT_EQ(CurveValue({CurveKind::Root, {}}, v),
              static_cast<int32_t>(std::floor(255 * std::sqrt(x) + 0.5)));
    EXPECT_EQ(CurveValue({CurveKind::S, {}}, v),
              static_cast<int32_t>(std::floor(255 * (3 * x * x - 2 * x * x * x) + 0.5)));
  }
}

RouteEntry Shaped(RouteCurve curve, uint8_t low, uint8_t high, int16_t scale = 100,
                  int16_t offset = 0, bool invert = false) {
  RouteEntry route;
  route.SourceChannel = 1;
  route.TargetChannel = 2;
  route.ScalePercent = scale;
  route.Offset = offset;
  route.Invert = invert;
  route.Extras.Curve = std::move(curve);
  route.Extras.Low = low;
  route.Extras.High = high;
  return route;
}

struct ChainCase {
  std::string name;
  RouteEntry route;
};
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class RouteChainTest : public ::testing::TestWithParam<ChainCase> {};

// Plain model of the chain: today's rule in doubles (floor), then the curve,
// then the limits, input by input.
int32_t PlainChain(const RouteEntry& route, int32_t input) {
  double q = std::floor(route.ScalePercent * input / 100.0 + route.Offset);
  int32_t v = static_cast<int32_t>(std::clamp(q, 0.0, 255.0));
  if (route.Invert) v = 255 - v;
  const int32_t curved = CurveValue(route.Extras.Curve, v);
  return curved < route.Extras.Low    ? route.Extras.Low
         : curved > route.Extras.High ? route.Extras.High
                                      : curved;
}

TEST_P(RouteChainTest, EngineTableAndTestModeApplyCurveThenLimits) {
  const RouteEntry& route = GetParam().route;
  const RouteTable table({route});
  for (int32_t input = kDmxMin; input <= kDmxMax; ++input) {
    SCOPED_TRACE("input " + std::to_string(input));
    const int32_t expected = PlainChain(route, input);
    EXPECT_EQ(ComputeRouteValue(route, input), expected);
    EXPECT_EQ(table.MirroredValue(0, input), expected);
    EXPECT_GE(expected, route.Extras.Low);
    EXPECT_LE(expected, route.Extras.High);
    // Test mode: its own rounding, then the same curve and limits.
    const int32_t slider = kDmxMax - input;
    ASSERT_EQ(TestDmxValue(slider), input);
    const auto sent = TestStepValues(&table, 0, slider);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->targetValue, ShapeValue(route, ComputeTestValue(route, input)));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Routes, RouteChainTest,
    ::testing::Values(
        ChainCase{"Plain", Shaped({}, 0, 255)}, ChainCase{"LimitsOnly", Shaped({}, 10, 200)},
        ChainCase{"LowEqualsHigh", Shaped({}, 77, 77)},
        ChainCase{"SquareScaledInverted", Shaped({CurveKind::Square, {}}, 0, 255, 50, 10, true)},
        ChainCase{"RootLimited", Shaped({CurveKind::Root, {}}, 20, 180)},
        ChainCase{"SWithOffset", Shaped({CurveKind::S, {}}, 0, 250, 150, -20)},
        ChainCase{"PointsLimitedInverted",
                  Shaped({CurveKind::Points, {{0, 255}, {64, 0}, {200, 128}, {255, 40}}}, 30, 220,
                         100, 0, true)}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return info.param.name; });

TEST(RouteTableShapeTest, ShapesFollowAppendReplaceAndAssign) {
  RouteTable table({Shaped({}, 0, 255)});
  table.Append(Shaped({CurveKind::Square, {}}, 5, 250));
  table.Append(Shaped({CurveKind::Square, {}}, 5, 250));  // shares the shape above
  table.Append(Shaped({CurveKind::Root, {}}, 0, 100));
  for (int32_t index = 0; index < table.size(); ++index) {
    for (int32_t input = kDmxMin; input <= kDmxMax; ++input) {
      ASSERT_EQ(table.MirroredValue(index, input), ComputeRouteValue(table[index], input))
          << index << " " << input;
    }
  }
  // Replacing a route's shape, and the plain route with a shaped one.
  table.Replace(1, Shaped({CurveKind::S, {}}, 0, 255));
  table.Replace(0, Shaped({}, 100, 100));
  RouteTable copy = table;
  for (const RouteTable* t : {&table, &copy}) {
    for (int32_t index = 0; index < t->size(); ++index) {
      for (int32_t input = kDmxMin; input <= kDmxMax; ++input) {
        ASSERT_EQ(t->MirroredValue(index, input), ComputeRouteValue((*t)[index], input))
            << index << " " << input;
      }
    }
  }
  // Inputs outside 0..255 are clamped by the rule before the curve.
  EXPECT_EQ(table.MirroredValue(2, 100000), ComputeRouteValue(table[2], 100000));
  EXPECT_EQ(table.MirroredValue(2, -5), ComputeRouteValue(table[2], -5));
}

// ---------------------------------------------------------------------------
// Curve text and names.

TEST(CurveTextTest, WritesAndReadsEveryCurve) {
  const RouteCurve curves[] = {{CurveKind::Linear, {}},
                               {CurveKind::Square, {}},
                               {CurveKind::Root, {}},
                               {CurveKind::S, {}},
                               {CurveKind::Points, {{0, 0}, {128, 40}, {255, 255}}}};
  const char* texts[] = {"linear", "square", "root", "s", "0:0;128:40;255:255"};
  for (size_t i = 0; i < std::size(curves); ++i) {
    SCOPED_TRACE(texts[i]);
    EXPECT_EQ(FormatCurveText(curves[i]), texts[i]);
    RouteCurve read;
    text::Message reason;
    ASSERT_TRUE(ParseCurveText(texts[i], read, reason)) << reason;
    EXPECT_EQ(read, curves[i]);
  }
  RouteCurve read;
  text::Message reason;
  EXPECT_TRUE(ParseCurveText("SQUARE", read, reason));
  EXPECT_EQ(read.kind, CurveKind::Square);
}

TEST(CurveTextTest, RefusesWhatIsNoCurve) {
  std::string maxPoints, tooMany;
  for (int i = 0; i < 32; ++i) maxPoints += std::to_string(i == 31 ? 255 : i) + ":0;";
  maxPoints.pop_back();
  for (int i = 0; i < 33; ++i) tooMany += std::to_string(i == 32 ? 255 : i) + ":0;";
  tooMany.pop_back();
  RouteCurve ok;
  text::Message why;
  EXPECT_TRUE(ParseCurveText(maxPoints, ok, why)) << why;

  struct Bad {
    const char* name;
    std::string text;
    std::string reason;
  };
  const Bad cases[] = {
      {"unknown name", "cubic",
       "the curve \"cubic\" is not linear, square, root, s or a point table like "
       "0:0;128:40;255:255"},
      {"empty", "",
       "the curve \"\" is not linear, square, root, s or a point table like 0:0;128:40;255:255"},
      {"one point", "0:0", "the curve \"0:0\": a point table holds 2 to 32 points, not 1"},
      {"too many points", tooMany, "the curve \"" + tooMany + "\" has more than 32 points"},
      {"out of order", "0:0;200:10;100:20;255:255",
       "the curve \"0:0;200:10;100:20;255:255\": the points are out of order: input 100 follows "
       "200 (inputs must rise)"},
      {"repeated input", "0:0;100:10;100:20;255:255",
       "the curve \"0:0;100:10;100:20;255:255\": the points are out of order: input 100 follows "
       "100 (inputs must rise)"},
      {"first not 0", "1:0;255:255",
       "the curve \"1:0;255:255\": the first point's input must be 0"},
      {"last not 255", "0:0;254:255",
       "the curve \"0:0;254:255\": the last point's input must be 255"},
      {"output above 255", "0:0;255:256",
       "the curve's point \"255:256\" is not in:out with both from 0 to 255"},
      {"negative", "0:-1;255:255",
       "the curve's point \"0:-1\" is not in:out with both from 0 to 255"},
      {"no colon", "0:0;128;255:255",
       "the curve's point \"128\" is not in:out with both from 0 to 255"},
      {"trailing separator", "0:0;255:255;",
       "the curve's point \"\" is not in:out with both from 0 to 255"},
      {"blank", "0:0; 255:255",
       "the curve's point \" 255:255\" is not in:out with both from 0 to 255"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.name);
    RouteCurve curve{CurveKind::Root, {}};
    text::Message reason;
    EXPECT_FALSE(ParseCurveText(c.text, curve, reason));
    EXPECT_EQ(text::EnglishBytes(reason), c.reason);
    EXPECT_EQ(curve.kind, CurveKind::Root) << "a refused text leaves the curve alone";
  }
}

TEST(RouteNameTest, AcceptsFreeTextUpTo64CharactersWithoutCommaOrControls) {
  EXPECT_TRUE(IsValidRouteName(u""));
  EXPECT_TRUE(IsValidRouteName(u"Front wash L; [2] = \"x\""));
  EXPECT_TRUE(IsValidRouteName(std::u16string(64, u'n')));
  EXPECT_FALSE(IsValidRouteName(std::u16string(65, u'n')));
  // A character above U+FFFF counts once.
  std::u16string wide;
  for (int i = 0; i < 64; ++i) wide += u"\U0001F3AD";
  EXPECT_TRUE(IsValidRouteName(wide));
  EXPECT_FALSE(IsValidRouteName(u"a,b"));
  EXPECT_FALSE(IsValidRouteName(u"tab\t"));
  EXPECT_FALSE(IsValidRouteName(u"del\u007f"));
  EXPECT_FALSE(IsValidRouteName(u"c1\u0085"));
  EXPECT_FALSE(IsValidRouteName(std::u16string(1, char16_t{0xD800})));
  EXPECT_TRUE(IsValidRouteName(u"B\u00fchne \u00e9"));
}

TEST(ExtrasTextTest, ShowsLimitsCurveAndNameAfterTheLabel) {
  struct Case {
    const char* name;
    RouteExtras extras;
    std::u16string label;
  };
  const Case cases[] = {
      {"none", {}, u"1 --> (Ch5 * 100%) + 0"},
      {"limits and square",
       {{CurveKind::Square, {}}, 10, 200, u"Front wash L"},
       u"1 --> (Ch5 * 100%) + 0 [10..200 sq] Front wash L"},
      {"limits only", {{}, 0, 200, u""}, u"1 --> (Ch5 * 100%) + 0 [0..200]"},
      {"curve only", {{CurveKind::Root, {}}, 0, 255, u""}, u"1 --> (Ch5 * 100%) + 0 [root]"},
      {"s", {{CurveKind::S, {}}, 0, 255, u""}, u"1 --> (Ch5 * 100%) + 0 [s]"},
      {"points",
       {{CurveKind::Points, {{0, 0}, {255, 128}}}, 5, 255, u""},
       u"1 --> (Ch5 * 100%) + 0 [5..255 pts]"},
      {"name only", {{}, 0, 255, u"Spot"}, u"1 --> (Ch5 * 100%) + 0 Spot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RouteEntry route = MakeRoute(1, 5, 100, 0, false, c.extras);
    EXPECT_EQ(route.Label, c.label);
    EXPECT_EQ(route.Extras, c.extras);
    EXPECT_EQ(route.Label.find(u','), std::u16string::npos);
  }
  // An inverted route keeps " INV" before its extras.
  EXPECT_EQ(MakeRoute(3, 7, 100, -5, true, {{CurveKind::Square, {}}, 0, 255, u"x"}).Label,
            u"3 --> (Ch7 * 100%) - 5 INV [sq] x");
}

}  // namespace
}  // namespace tandrel
