// Tests of the route editor's decisions: which route a double-click opens,
// and what "Add" / "Modify" stores or why it stores nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "mirror/Limits.h"
#include "mirror/RouteEditor.h"
#include "mirror/RouteLabel.h"
#include "tests/native/RoutePrinting.h"
#include "tests/native/TestRoutes.h"

namespace tandrel {
namespace {

constexpr int32_t kChannels = 512;

// Controls showing source and target channels (not list items).
EditorControls Channels(int32_t source, int32_t target, int32_t scale = 100, int32_t offset = 0,
                        bool invert = false) {
  return {source - kFirstChannel, target - kFirstChannel, scale, offset, invert};
}

// The English texts the user sees.
const std::u16string kRecursion = u"Wiring Output to input is not allowed (recursion) !";
const std::u16string kTaken = u"Tandrel Output not allowed !";
const std::u16string kNoChannelChosen = u"Choose a Base-Channel and a Tandrel-Channel first.";
const std::u16string kEditedRouteGone =
    u"The route being modified is no longer in the list; nothing was changed.";
const std::u16string kListFull = u"The list already holds the most routes it can hold.";
const std::u16string kNameRefused =
    u"The name may hold up to 64 characters, but no comma and no control character.";
const std::u16string kModifyCount = u"Count adds a block of routes; set it to 1 to modify a route.";

struct StoreCase {
  std::string name;
  std::vector<RouteEntry> table;
  int32_t lineCount;
  int16_t editIndex;
  EditorControls controls;
  std::vector<std::u16string> messages;
  StoreAction action;
  int32_t index;  // Append / Replace
};

void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }

class PlanStoreTest : public ::testing::TestWithParam<StoreCase> {};

TEST_P(PlanStoreTest, GuardsThenTargetChecks) {
  const StoreCase& c = GetParam();
  RouteTable table(c.table);
  const StorePlan plan = PlanStore(table, c.lineCount, c.editIndex, c.controls);
  EXPECT_EQ(c.messages, plan.messages);
  EXPECT_EQ(c.action, plan.action);
  if (c.action == StoreAction::None) return;
  EXPECT_EQ(c.index, plan.index);
  const RouteEntry expected =
      MakeRoute(c.controls.sourceItem + kFirstChannel, c.controls.targetItem + kFirstChannel,
                c.controls.scale, c.controls.offset, c.controls.invert);
  EXPECT_EQ(expected, plan.route);
  // Applied, the table holds the route where the list line will be.
  ApplyToTable(plan, table);
  EXPECT_EQ(expected, table[c.index]);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlanStoreTest,
                         ::testing::Values(StoreCase{"NoSourceChosen",
                                                     {Route(1, 2)},
                                                     1,
                                                     kAddingRoute,
                                                     {-1, 3, 100, 0, false},
                                                     {kNoChannelChosen},
                                                     StoreAction::None,
                                                     -1},
                                           StoreCase{"NoTargetChosen",
                                                     {Route(1, 2)},
                                                     1,
                                                     kAddingRoute,
                                                     {0, -1, 100, 0, false},
                                                     {kNoChannelChosen},
                                                     StoreAction::None,
                                                     -1},
                                           StoreCase{"EditedRouteRemoved",
                                                     {Route(1, 2)},
                                                     1,
                                                     kEditedRouteRemoved,
                                                     Channels(5, 6),
                                                     {kEditedRouteGone},
                                                     StoreAction::None,
                                                     -1},
                                           StoreCase{"EditedLineBeyondTheList",
                                                     {Route(1, 2), Route(3, 4)},
                                                     1,
                                                     1,
                                                     Channels(5, 6),
                                                     {kEditedRouteGone},
                                                     StoreAction::None,
                                                     -1},
                                           StoreCase{"ListFull",
                                                     {Route(1, 2)},
                                                     kMaxRoutes,
                                                     kAddingRoute,
                                                     Channels(5, 6),
                                                     {kListFull},
                                                     StoreAction::None,
                                                     -1},
                                           StoreCase{"ModifyingInAFullListIsFine",
                                                     {Route(1, 2)},
                                                     1,
                                                     0,
                                                     Channels(1, 3),
                                                     {},
                                                     StoreAction::Replace,
                                                     0},
                                           StoreCase{"TargetIsASourceAndATarget",
                                                     {Route(3, 2), Route(1, 3)},
                                                     2,
                                                     kAddingRoute,
                                                     Channels(5, 3),
                                                     {kRecursion, kTaken},
                                                     StoreAction::None,
                                                     -1},
                                           StoreCase{"OwnSourceAsTarget",
                                                     {Route(1, 2)},
                                                     1,
                                                     kAddingRoute,
                                                     Channels(7, 7),
                                                     {kRecursion},
                                                     StoreAction::None,
                                                     -1},
                                           StoreCase{"AddAppendsAfterTheLastRecord",
                                                     {Route(1, 2), Route(3, 4)},
                                                     2,
                                                     kAddingRoute,
                                                     Channels(2, 9, 50, -5, true),
                                                     {},
                                                     StoreAction::Append,
                                                     2},
                                           StoreCase{"ModifyKeepsItsOwnTarget",
                                                     {Route(1, 2), Route(3, 4)},
                                                     2,
                                                     1,
                                                     Channels(3, 4, 150, 20),
                                                     {},
                                                     StoreAction::Replace,
                                                     1},
                                           StoreCase{"ModifyOntoAnotherTargetIsRefused",
                                                     {Route(1, 2), Route(3, 4)},
                                                     2,
                                                     1,
                                                     Channels(3, 2),
                                                     {kTaken},
                                                     StoreAction::None,
                                                     -1},
                                           // A route inside a chain (5 -> 9 -> 20) keeps
                                           // the wiring it has: its scale can change.
                                           StoreCase{"ModifyInsideAChainKeepingItsTarget",
                                                     {Route(5, 9), Route(9, 20)},
                                                     2,
                                                     0,
                                                     Channels(5, 9, 50),
                                                     {},
                                                     StoreAction::Replace,
                                                     0},
                                           // Another source onto the same target: still
                                           // a chain, no loop.
                                           StoreCase{"ModifyInsideAChainOntoANewSource",
                                                     {Route(5, 9), Route(9, 20)},
                                                     2,
                                                     0,
                                                     Channels(6, 9),
                                                     {},
                                                     StoreAction::Replace,
                                                     0},
                                           // A target two routes drive (a route file
                                           // can hold that) stays as it was.
                                           StoreCase{"ModifyKeepsATargetItSharesFromAFile",
                                                     {Route(5, 9), Route(3, 9)},
                                                     2,
                                                     0,
                                                     Channels(5, 9, 100, 10),
                                                     {},
                                                     StoreAction::Replace,
                                                     0},
                                           // A loop a route file brought in, left alone
                                           // by a change of scale.
                                           StoreCase{"ModifyAFileLoopsScale",
                                                     {Route(5, 9), Route(9, 5)},
                                                     2,
                                                     0,
                                                     Channels(5, 9, 80),
                                                     {},
                                                     StoreAction::Replace,
                                                     0},
                                           // A new source that closes a loop
                                           // (20 -> 9 -> 20) is new wiring: refused.
                                           StoreCase{"ModifySourceClosingALoop",
                                                     {Route(5, 9), Route(9, 20)},
                                                     2,
                                                     0,
                                                     Channels(20, 9),
                                                     {kRecursion},
                                                     StoreAction::None,
                                                     -1},
                                           StoreCase{"ModifySourceOntoItsOwnTarget",
                                                     {Route(5, 9), Route(9, 20)},
                                                     2,
                                                     0,
                                                     Channels(9, 9),
                                                     {kRecursion},
                                                     StoreAction::None,
                                                     -1},
                                           // A new target is checked as for a new route.
                                           StoreCase{"ModifyOntoANewTargetInsideAChain",
                                                     {Route(5, 9), Route(9, 20), Route(1, 2)},
                                                     3,
                                                     2,
                                                     Channels(1, 9),
                                                     {kTaken, kRecursion},
                                                     StoreAction::None,
                                                     -1}),
                         [](const auto& info) { return info.param.name; });

class OpenForModifyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.ConfigurationCreated(kChannels);
    state.routes()->Assign({Route(1, 2), MakeRoute(3, 4, 250, 0, false), Route(5, 6)});
  }
  PluginState state;
};

TEST_F(OpenForModifyTest, ASelectedEditableRouteOpensForModification) {
  const EditorOpening opening = OpenForModify(state, 2);
  EXPECT_EQ(EditorOpening::Kind::Modify, opening.kind);
  EXPECT_EQ(2, opening.editIndex);
  EXPECT_EQ(Route(5, 6), opening.route);
}

TEST_F(OpenForModifyTest, NoSelectionOpensTheEditorToAdd) {
  const EditorOpening opening = OpenForModify(state, -1);
  EXPECT_EQ(EditorOpening::Kind::Add, opening.kind);
  EXPECT_EQ(kAddingRoute, opening.editIndex);
}

TEST_F(OpenForModifyTest, RefusesWhatTheControlsCannotShowOrWhatIsNotThere) {
  struct Case {
    const char* name;
    int32_t line;
    int32_t channels;
  };
  for (const Case& c :
       {Case{"scale above the slider", 1, kChannels}, Case{"channel beyond the host's count", 2, 5},
        Case{"line without a record", 3, kChannels}}) {
    SCOPED_TRACE(c.name);
    state.MaxChannels = c.channels;
    const EditorOpening opening = OpenForModify(state, c.line);
    EXPECT_EQ(EditorOpening::Kind::Refused, opening.kind);
    EXPECT_FALSE(opening.message.empty());
  }
  PluginState fresh;  // no configuration window yet, so no table
  EXPECT_EQ(EditorOpening::Kind::Refused, OpenForModify(fresh, 0).kind);
}

}  // namespace
}  // namespace tandrel

namespace tandrel {
namespace {

// ---------------------------------------------------------------------------
// Extras and blocks of routes.

EditorControls Block(int32_t source, int32_t target, std::u16string count) {
  EditorControls controls = Channels(source, target);
  controls.low = u"10";
  controls.high = u"200";
  controls.curve = u"square";
  controls.name = u"Wash";
  controls.count = std::move(count);
  return controls;
}

TEST(PlanStoreExtrasTest, ARouteCarriesTheExtrasItsControlsShow) {
  const RouteTable table({Route(1, 2)});
  const StorePlan plan = PlanStore(table, 1, kAddingRoute, Block(5, 6, u"1"), kChannels);
  ASSERT_EQ(plan.action, StoreAction::Append);
  EXPECT_EQ(plan.route,
            MakeRoute(5, 6, 100, 0, false, {{CurveKind::Square, {}}, 10, 200, u"Wash"}));
  EXPECT_EQ(plan.route.Label, u"5 --> (Ch6 * 100%) + 0 [10..200 sq] Wash");
  // What a double-click shows reads back as the same route.
  const StorePlan again = PlanStore(table, 1, kAddingRoute, ControlsFor(plan.route), kChannels);
  EXPECT_EQ(again.route, plan.route);
}

TEST(PlanStoreExtrasTest, RefusesExtrasThatDoNotRead) {
  struct Case {
    const char* name;
    void (*change)(EditorControls&);
    std::u16string message;
  };
  const std::u16string limits =
      u"Low and High must be whole numbers from 0 to 255, Low not above High.";
  const Case cases[] = {
      {"low not a number", [](EditorControls& c) { c.low = u"ten"; }, limits},
      {"high above 255", [](EditorControls& c) { c.high = u"256"; }, limits},
      {"low above high", [](EditorControls& c) { c.low = u"201"; }, limits},
      {"low empty", [](EditorControls& c) { c.low = u""; }, limits},
      {"unknown curve", [](EditorControls& c) { c.curve = u"cubic"; },
       u"Curve: the curve \"cubic\" is not linear, square, root, s or a point table like "
       u"0:0;128:40;255:255."},
      {"points out of order", [](EditorControls& c) { c.curve = u"0:0;200:9;100:5;255:255"; },
       u"Curve: the curve \"0:0;200:9;100:5;255:255\": the points are out of order: input 100 "
       u"follows 200 "
       u"(inputs must rise)."},
      {"curve not ASCII", [](EditorControls& c) { c.curve = u"quadr\u00e9"; },
       u"Curve: the curve is not linear, square, root, s or a point table like "
       u"0:0;128:40;255:255."},
      {"name with comma", [](EditorControls& c) { c.name = u"a,b"; }, kNameRefused},
      {"name too long", [](EditorControls& c) { c.name = std::u16string(65, u'x'); }, kNameRefused},
      {"count zero", [](EditorControls& c) { c.count = u"0"; },
       u"Count must be a whole number from 1 to 512."},
      {"count not a number", [](EditorControls& c) { c.count = u"12a"; },
       u"Count must be a whole number from 1 to 512."},
  };
  const RouteTable table({Route(1, 2)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorControls controls = Block(5, 6, u"1");
    c.change(controls);
    const StorePlan plan = PlanStore(table, 1, kAddingRoute, controls, kChannels);
    EXPECT_EQ(plan.action, StoreAction::None);
    EXPECT_EQ(plan.messages, std::vector<std::u16string>{c.message});
  }
}

struct BlockCase {
  std::string name;
  std::vector<RouteEntry> table;
  int16_t editIndex;
  EditorControls controls;
  std::vector<std::u16string> messages;  // empty: the block is added
};
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class PlanStoreBlockTest : public ::testing::TestWithParam<BlockCase> {};

TEST_P(PlanStoreBlockTest, AddsAllOrNothing) {
  const BlockCase& c = GetParam();
  RouteTable table(c.table);
  const RouteTable before = table;
  const StorePlan plan = PlanStore(table, table.size(), c.editIndex, c.controls, kChannels);
  EXPECT_EQ(plan.messages, c.messages);
  ApplyToTable(plan, table);
  if (!c.messages.empty()) {
    EXPECT_EQ(plan.action, StoreAction::None);
    EXPECT_EQ(table.entries(), before.entries());
    return;
  }
  ASSERT_EQ(plan.action, StoreAction::Append);
  int32_t count = 0;
  for (char16_t digit : c.controls.count) count = count * 10 + (digit - u'0');
  ASSERT_EQ(static_cast<int32_t>(plan.routes.size()), count);
  ASSERT_EQ(table.size(), before.size() + count);
  for (int32_t k = 0; k < count; ++k) {
    const RouteEntry expected =
        MakeRoute(c.controls.sourceItem + 1 + k, c.controls.targetItem + 1 + k, 100, 0, false,
                  {{CurveKind::Square, {}}, 10, 200, u"Wash"});
    EXPECT_EQ(table[before.size() + k], expected) << k;
  }
}

const std::u16string kBlockTail = u" No route of the block was added.";

INSTANTIATE_TEST_SUITE_P(
    Blocks, PlanStoreBlockTest,
    ::testing::Values(
        BlockCase{"TwelveRoutes", {Route(1, 2)}, kAddingRoute, Block(101, 201, u"12"), {}},
        BlockCase{"UpToTheLastChannel", {Route(1, 2)}, kAddingRoute, Block(500, 501, u"12"), {}},
        BlockCase{"RunsPastTheLastChannel",
                  {Route(1, 2)},
                  kAddingRoute,
                  Block(500, 502, u"12"),
                  {u"A block of 12 routes from channel 500 onto channel 502 runs past channel 512, "
                   u"the host's last; "
                   u"nothing was added."}},
        // The 4th route's target, 204, is already a source: one message.
        BlockCase{
            "HitsASourceHalfway",
            {Route(204, 2), Route(204, 3)},
            kAddingRoute,
            Block(101, 201, u"12"),
            {u"Tandrel-Channel 204 (route 4 of the block of 12): " + kRecursion + kBlockTail}},
        BlockCase{"HitsATargetHalfway",
                  {Route(1, 207)},
                  kAddingRoute,
                  Block(101, 201, u"12"),
                  {u"Tandrel-Channel 207 (route 7 of the block of 12): " + kTaken + kBlockTail}},
        // 5..8 onto 7..10 chains (5 -> 7 -> 9): sources are not checked.
        BlockCase{"ChainsWithinItself", {Route(1, 2)}, kAddingRoute, Block(5, 7, u"4"), {}},
        // 7..10 onto 5..8: the 3rd route's target 7 is the 1st route's source.
        BlockCase{"FeedsBackIntoItself",
                  {Route(1, 2)},
                  kAddingRoute,
                  Block(7, 5, u"4"),
                  {u"Tandrel-Channel 7 (route 3 of the block of 4): " + kRecursion + kBlockTail}},
        BlockCase{"ModifyWithACount", {Route(1, 2)}, 0, Block(5, 6, u"2"), {kModifyCount}}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tandrel
