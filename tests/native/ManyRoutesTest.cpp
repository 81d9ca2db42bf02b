// Tests of changing several routes at once: only the fields changed reach
// the routes, each route is refused for what would refuse it alone, all or
// nothing with the first refused route named, and what the editor shows for
// a selection.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "mirror/ManyRoutes.h"
#include "tests/native/RoutePrinting.h"
#include "tests/native/TestRoutes.h"
#include "text/Texts.h"

namespace tandrel {
namespace {

constexpr int32_t kChannels = 512;

RouteEntry Shaped(int32_t source, int32_t target, int32_t scale, uint8_t low, uint8_t high,
                  CurveKind curve, std::u16string name = u"") {
  return MakeRoute(source, target, scale, 0, false, {{curve, {}}, low, high, std::move(name)});
}

SharedFields Change(void (*set)(SharedFields&)) {
  SharedFields change;
  set(change);
  return change;
}

struct ManyCase {
  std::string name;
  std::vector<RouteEntry> table;
  int32_t channels;
  std::vector<int32_t> selected;
  SharedFields change;
  std::u16string message;          // empty: accepted
  std::vector<int32_t> lines;      // accepted: the lines changed
  std::vector<RouteEntry> routes;  // accepted: their new routes
};
void PrintTo(const ManyCase& c, std::ostream* os) { *os << c.name; }

class PlanChangeManyTest : public ::testing::TestWithParam<ManyCase> {};

TEST_P(PlanChangeManyTest, AllOrNothing) {
  const ManyCase& c = GetParam();
  PluginState state;
  state.ConfigurationCreated(c.channels);
  state.routes()->Assign(c.table);
  const ManyRoutesPlan plan =
      PlanChangeMany(state, static_cast<int32_t>(c.table.size()), c.selected, c.change);
  EXPECT_EQ(plan.message, c.message);
  EXPECT_EQ(plan.lines, c.lines);
  EXPECT_EQ(plan.routes, c.routes);
}

const std::u16string kTail = u" No route was changed.";

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanChangeManyTest,
    ::testing::Values(
        // Each route keeps what the change leaves alone (its scale, its
        // limits, its name) and its label follows its new values.
        ManyCase{
            "OnlyTheChangedFields",
            {Shaped(1, 2, 50, 10, 200, CurveKind::Square, u"Wash"), Route(3, 4, 150), Route(5, 6)},
            kChannels,
            {2, 0},
            Change([](SharedFields& s) {
              s.offset = -5;
              s.curve = u"root";
            }),
            u"",
            {0, 2},
            {MakeRoute(1, 2, 50, -5, false, {{CurveKind::Root, {}}, 10, 200, u"Wash"}),
             MakeRoute(5, 6, 100, -5, false, {{CurveKind::Root, {}}, 0, 255, u""})}},
        ManyCase{"InvertAndHighOnly",
                 {Route(1, 2, 80), Route(3, 4, 120, -7)},
                 kChannels,
                 {0, 1, 1},
                 Change([](SharedFields& s) {
                   s.invert = true;
                   s.high = u"100";
                 }),
                 u"",
                 {0, 1},
                 {MakeRoute(1, 2, 80, 0, true, {{}, 0, 100, u""}),
                  MakeRoute(3, 4, 120, -7, true, {{}, 0, 100, u""})}},
        // Routes inside a chain (5 -> 9 -> 20) keep their wiring.
        ManyCase{"RoutesOfAChain",
                 {Route(5, 9), Route(9, 20)},
                 kChannels,
                 {0, 1},
                 Change([](SharedFields& s) { s.scale = 70; }),
                 u"",
                 {0, 1},
                 {Route(5, 9, 70), Route(9, 20, 70)}},
        ManyCase{"NothingSelected", {Route(1, 2)}, kChannels, {}, {}, u"", {}, {}},
        // A low limit above one route's own high limit: that route is named.
        ManyCase{"LowAboveOneRoutesHigh",
                 {Route(1, 2), Shaped(3, 4, 100, 0, 100, CurveKind::Linear), Route(5, 6)},
                 kChannels,
                 {0, 1, 2},
                 Change([](SharedFields& s) { s.low = u"150"; }),
                 u"Line 2, \"3 --> (Ch4 * 100%) + 0 [0..100]\": " +
                     text::Format(text::TextId::LimitsRefused,
                                  {{u"low", kLowestLimit}, {u"high", kHighestLimit}}) +
                     kTail,
                 {},
                 {}},
        ManyCase{"CurveThatDoesNotRead",
                 {Route(1, 2), Route(3, 4)},
                 kChannels,
                 {1, 0},
                 Change([](SharedFields& s) { s.curve = u"cubic"; }),
                 u"Line 1, \"1 --> (Ch2 * 100%) + 0\": Curve: the curve \"cubic\" is not linear, "
                 u"square, root, s or a point table like 0:0;128:40;255:255." +
                     kTail,
                 {},
                 {}},
        // A route the editor would not open (a file's scale beyond its
        // slider) is refused, even where the change leaves the scale alone.
        ManyCase{"RouteTheEditorCannotShow",
                 {Route(1, 2), Route(3, 4, 250)},
                 kChannels,
                 {0, 1},
                 Change([](SharedFields& s) { s.offset = 3; }),
                 u"Line 2, \"3 --> (Ch4 * 250%) + 0\": This route cannot be shown in the editor: "
                 u"scale 250% is outside the route editor's 0..200%." +
                     kTail,
                 {},
                 {}},
        ManyCase{"ChannelBeyondTheHosts",
                 {Route(1, 2), Route(3, 40)},
                 32,
                 {0, 1},
                 Change([](SharedFields& s) { s.scale = 10; }),
                 u"Line 2, \"3 --> (Ch40 * 100%) + 0\": This route cannot be shown in the editor: "
                 u"target channel 40 is outside 1..32." +
                     kTail,
                 {},
                 {}},
        // A scale from elsewhere than the slider's box is not stored unseen.
        ManyCase{"ScaleBeyondTheSlider",
                 {Route(1, 2)},
                 kChannels,
                 {0},
                 Change([](SharedFields& s) { s.scale = 300; }),
                 u"Line 1, \"1 --> (Ch2 * 100%) + 0\": This route cannot be shown in the editor: "
                 u"scale 300% is outside the route editor's 0..200%." +
                     kTail,
                 {},
                 {}},
        ManyCase{"LineWithoutARoute",
                 {Route(1, 2)},
                 kChannels,
                 {0, 3},
                 Change([](SharedFields& s) { s.scale = 10; }),
                 u"Line 4: " + std::u16string(text::Text(text::TextId::LineWithoutRoute)) + kTail,
                 {},
                 {}}),
    [](const auto& info) { return info.param.name; });

// A selected line removed while the editor showed the routes (the list is
// shorter than the table until update_werte): refused once, naming the line,
// without the editor's own "nothing was changed" before "no route was changed".
TEST(PlanChangeManyGoneTest, ALineGoneFromTheListIsNamedOnce) {
  PluginState state;
  state.ConfigurationCreated(kChannels);
  state.routes()->Assign({Route(1, 2), Route(3, 4), Route(5, 6)});
  SharedFields change;
  change.scale = 50;
  const ManyRoutesPlan plan = PlanChangeMany(state, /*lineCount=*/2, {0, 2}, change);
  EXPECT_EQ(plan.message, u"Line 3 is no longer in the list; no route was changed.");
  EXPECT_TRUE(plan.lines.empty());
  EXPECT_TRUE(plan.routes.empty());
}

TEST(CommonFieldsTest, ShowsWhatEverySelectedRouteHoldsAlike) {
  const RouteTable table({Shaped(1, 2, 50, 10, 200, CurveKind::Square),
                          Shaped(3, 4, 50, 20, 200, CurveKind::Square), Route(5, 6, 50, 0, true)});
  SharedFields firstTwo;
  firstTwo.scale = 50;
  firstTwo.offset = 0;
  firstTwo.invert = false;
  firstTwo.high = u"200";
  firstTwo.curve = u"square";
  EXPECT_EQ(CommonFields(table, {0, 1}), firstTwo);
  SharedFields all;
  all.scale = 50;
  all.offset = 0;
  EXPECT_EQ(CommonFields(table, {2, 0, 1, 9}), all) << "line 9 has no route";
}

}  // namespace
}  // namespace tandrel
