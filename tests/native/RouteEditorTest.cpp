// Tests of the route editor's decisions: which route a double-click opens,
// and what "Add" / "Modify" stores or why it stores nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "Limits.h"
#include "Messages.h"
#include "RouteEditor.h"
#include "RouteLabel.h"
#include "RoutePrinting.h"
#include "TestRoutes.h"

namespace tandrel {
namespace {

constexpr int32_t kChannels = 512;

// Controls showing source and target channels (not list items).
EditorControls Channels(int32_t source, int32_t target, int32_t scale = 100, int32_t offset = 0,
                        bool invert = false) {
  return {source - kFirstChannel, target - kFirstChannel, scale, offset, invert};
}

const std::u16string kRecursion(kRecursionMessage);
const std::u16string kTaken(kTargetTakenMessage);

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
  const RouteEntry expected = MakeRoute(c.controls.sourceItem + kFirstChannel,
                                        c.controls.targetItem + kFirstChannel, c.controls.scale,
                                        c.controls.offset, c.controls.invert);
  EXPECT_EQ(expected, plan.route);
  // Applied, the table holds the route where the list line will be.
  ApplyToTable(plan, table);
  EXPECT_EQ(expected, table[c.index]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanStoreTest,
    ::testing::Values(
        StoreCase{"NoSourceChosen", {Route(1, 2)}, 1, kAddingRoute, {-1, 3, 100, 0, false},
                  {kNoChannelChosenMessage}, StoreAction::None, -1},
        StoreCase{"NoTargetChosen", {Route(1, 2)}, 1, kAddingRoute, {0, -1, 100, 0, false},
                  {kNoChannelChosenMessage}, StoreAction::None, -1},
        StoreCase{"EditedRouteRemoved", {Route(1, 2)}, 1, kEditedRouteRemoved, Channels(5, 6),
                  {kEditedRouteGoneMessage}, StoreAction::None, -1},
        StoreCase{"EditedLineBeyondTheList", {Route(1, 2), Route(3, 4)}, 1, 1, Channels(5, 6),
                  {kEditedRouteGoneMessage}, StoreAction::None, -1},
        StoreCase{"ListFull", {Route(1, 2)}, kMaxRoutes, kAddingRoute, Channels(5, 6),
                  {kListFullMessage}, StoreAction::None, -1},
        StoreCase{"ModifyingInAFullListIsFine", {Route(1, 2)}, 1, 0, Channels(1, 3),
                  {}, StoreAction::Replace, 0},
        StoreCase{"TargetIsASourceAndATarget", {Route(3, 2), Route(1, 3)}, 2, kAddingRoute,
                  Channels(5, 3), {kRecursion, kTaken}, StoreAction::None, -1},
        StoreCase{"OwnSourceAsTarget", {Route(1, 2)}, 1, kAddingRoute, Channels(7, 7),
                  {kRecursion}, StoreAction::None, -1},
        StoreCase{"AddAppendsAfterTheLastRecord", {Route(1, 2), Route(3, 4)}, 2, kAddingRoute,
                  Channels(2, 9, 50, -5, true), {}, StoreAction::Append, 2},
        StoreCase{"ModifyKeepsItsOwnTarget", {Route(1, 2), Route(3, 4)}, 2, 1,
                  Channels(3, 4, 150, 20), {}, StoreAction::Replace, 1},
        StoreCase{"ModifyOntoAnotherTargetIsRefused", {Route(1, 2), Route(3, 4)}, 2, 1,
                  Channels(3, 2), {kTaken}, StoreAction::None, -1}),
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
  for (const Case& c : {Case{"scale above the slider", 1, kChannels},
                        Case{"channel beyond the host's count", 2, 5},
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
