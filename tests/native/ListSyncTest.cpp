// Tests of the configuration list's synchronisation with the shared state:
// the table follows the lines, and whether there are lines decides the
// switch and the flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mirror/ListSync.h"
#include "mirror/RouteLabel.h"
#include "tests/native/RoutePrinting.h"

namespace tandrel {
namespace {

constexpr int32_t kChannels = 512;

class ListSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.ConfigurationCreated(kChannels);
    state.routes()->Assign({a, b});
  }

  PluginState state;
  const RouteEntry a = MakeRoute(1, 2, 100, 0, false);
  const RouteEntry b = MakeRoute(3, 4, 50, -5, true);
};

TEST_F(ListSyncTest, LinesRebuildTheTableInListOrderAndEnableTheSwitch) {
  for (const bool active : {false, true}) {
    SCOPED_TRACE(active ? "mirroring on" : "mirroring off");
    SetUp();
    state.PluginActive = active;
    const SwitchUpdate update = SynchroniseWithList(state, {b.Label, a.Label});
    EXPECT_EQ((SwitchUpdate{.enabled = true, .uncheck = false}), update);
    EXPECT_EQ((std::vector<RouteEntry>{b, a}), state.table()->entries());
    EXPECT_TRUE(state.RoutesConfigured);
    EXPECT_EQ(active, state.PluginActive) << "a synchronisation never switches mirroring";
  }
}

TEST_F(ListSyncTest, AnEmptyListSwitchesOffAndEmptiesTheTable) {
  state.PluginActive = true;
  state.RoutesConfigured = true;
  const RouteTable* held = state.table();
  const uint64_t version = held->version();
  const SwitchUpdate update = SynchroniseWithList(state, {});
  EXPECT_EQ((SwitchUpdate{.enabled = false, .uncheck = true}), update);
  EXPECT_FALSE(state.PluginActive);
  EXPECT_FALSE(state.RoutesConfigured);
  EXPECT_EQ(std::vector<RouteEntry>{RouteEntry{}}, state.table()->entries());
  // A report further up the stack holds the table: same object, new version.
  EXPECT_EQ(held, state.table());
  EXPECT_NE(version, held->version());
}

TEST(ListSyncBeforeTheTable, OnlyTheFlagsAndTheSwitchChange) {
  PluginState state;
  state.PluginActive = true;
  EXPECT_EQ((SwitchUpdate{.enabled = false, .uncheck = true}), SynchroniseWithList(state, {}));
  EXPECT_FALSE(state.PluginActive);
  EXPECT_EQ(nullptr, state.table());
  EXPECT_EQ((SwitchUpdate{.enabled = true, .uncheck = false}),
            SynchroniseWithList(state, {u"1 --> (Ch2 * 100%) + 0"}));
  EXPECT_TRUE(state.RoutesConfigured);
  EXPECT_EQ(nullptr, state.table());
}

TEST(SyncReportsNoRoutes, OnlyForAnEmptyList) {
  EXPECT_TRUE(SyncReportsNoRoutes({}));
  EXPECT_FALSE(SyncReportsNoRoutes({u""}));
}

TEST(PluginState, TheConfigurationWindowResetsTheTableAndItsFlagsOnly) {
  PluginState state;
  EXPECT_EQ(nullptr, state.table());
  state.PluginActive = true;
  state.TestMode = true;
  state.RoutesConfigured = true;
  state.EditIndex = 4;
  state.ConfigurationCreated(kChannels);
  ASSERT_NE(nullptr, state.table());
  const RouteTable* held = state.table();
  EXPECT_EQ(std::vector<RouteEntry>{RouteEntry{}}, held->entries());
  EXPECT_FALSE(state.TestMode);
  EXPECT_FALSE(state.RoutesConfigured);
  EXPECT_TRUE(state.PluginActive);
  EXPECT_EQ(4, state.EditIndex);
  EXPECT_EQ(kChannels, state.MaxChannels);
  // Made again (a second window object): still the same table object.
  state.ConfigurationCreated(kChannels + 1);
  EXPECT_EQ(held, state.table());
}

TEST(PluginState, ALoadedFileReplacesTheTableAndEndsAModification) {
  PluginState state;
  state.ConfigurationCreated(kChannels);
  const RouteTable* held = state.table();
  const RouteEntry loaded = MakeRoute(5, 9, 50, 10, false);
  for (const auto& [before, after] : {std::pair<int16_t, int16_t>{2, kEditedRouteRemoved},
                                      std::pair<int16_t, int16_t>{kAddingRoute, kAddingRoute}}) {
    state.EditIndex = before;
    state.RoutesLoaded({loaded});
    EXPECT_EQ(after, state.EditIndex);
    EXPECT_EQ(std::vector<RouteEntry>{loaded}, state.table()->entries());
    EXPECT_EQ(held, state.table());
  }
}

}  // namespace
}  // namespace tandrel
