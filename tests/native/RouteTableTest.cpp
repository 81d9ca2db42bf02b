// Tests of RouteTable: its never-empty and size rules, and that the
// source-channel index agrees with the routes after every kind of change.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "mirror/Limits.h"
#include "mirror/RouteTable.h"

namespace tandrel {
namespace {

RouteEntry Route(int32_t source, int32_t target, int16_t scale = 100) {
  RouteEntry route;
  route.SourceChannel = source;
  route.TargetChannel = target;
  route.ScalePercent = scale;
  return route;
}

std::vector<int32_t> Indices(std::span<const int32_t> span) { return {span.begin(), span.end()}; }

// What the index must say: every route of the channel, in table order. Channels
// below 1 watch nothing.
std::vector<int32_t> ScanFor(const RouteTable& table, int32_t channel) {
  std::vector<int32_t> found;
  if (channel < 1) {
    return found;
  }
  for (int32_t index = 0; index < table.size(); ++index) {
    if (table[index].SourceChannel == channel) {
      found.push_back(index);
    }
  }
  return found;
}

// Compares the index with a plain scan for every channel any route mentions,
// their neighbours, and 0.
void ExpectIndexMatchesScan(const RouteTable& table) {
  std::vector<int32_t> channels{0};
  for (const RouteEntry& route : table.entries()) {
    for (int32_t channel : {route.SourceChannel, route.TargetChannel}) {
      channels.insert(channels.end(), {channel - 1, channel, channel + 1});
    }
  }
  for (int32_t channel : channels) {
    EXPECT_EQ(Indices(table.RoutesFrom(channel)), ScanFor(table, channel)) << "channel " << channel;
  }
}

std::vector<RouteEntry> RoutesFromChannels(int32_t count) {
  std::vector<RouteEntry> routes;
  for (int32_t index = 0; index < count; ++index) {
    routes.push_back(Route(index + 1, index + 2));
  }
  return routes;
}

TEST(RouteTableTest, StartsWithOneEmptyRouteThatWatchesNothing) {
  struct Start {
    std::string name;
    std::function<RouteTable()> make;
  };
  const std::vector<Start> starts{
      {"default", [] { return RouteTable(); }},
      {"empty vector", [] { return RouteTable(std::vector<RouteEntry>{}); }},
      {"assigned empty vector",
       [] {
         RouteTable table({Route(1, 2), Route(3, 4)});
         table.Assign({});
         return table;
       }},
  };
  for (const Start& start : starts) {
    SCOPED_TRACE(start.name);
    const RouteTable table = start.make();
    ASSERT_EQ(table.size(), 1);
    EXPECT_EQ(table[0], RouteEntry{});
    EXPECT_TRUE(table.RoutesFrom(0).empty());
    EXPECT_TRUE(table.RoutesFrom(1).empty());
  }
}

TEST(RouteTableTest, CutsOverlongListsToMaxRoutes) {
  const std::vector<RouteEntry> routes = RoutesFromChannels(kMaxRoutes + 3);

  RouteTable constructed(routes);
  RouteTable assigned;
  assigned.Assign(routes);

  for (const RouteTable* table : {&constructed, &assigned}) {
    ASSERT_EQ(table->size(), kMaxRoutes);
    EXPECT_EQ((*table)[kMaxRouteIndex], routes[kMaxRouteIndex]);
    // The routes cut off are gone from the index too.
    EXPECT_TRUE(table->RoutesFrom(routes[kMaxRoutes].SourceChannel).empty());
    EXPECT_EQ(Indices(table->RoutesFrom(routes[kMaxRouteIndex].SourceChannel)),
              std::vector<int32_t>{kMaxRouteIndex});
  }
}

TEST(RouteTableTest, RoutesFromListsOneSourceInTableOrder) {
  const RouteTable table(
      {Route(3, 10), Route(1, 11), Route(3, 12), Route(2, 13), Route(3, 14), Route(0, 15)});

  EXPECT_EQ(Indices(table.RoutesFrom(3)), (std::vector<int32_t>{0, 2, 4}));
  EXPECT_EQ(Indices(table.RoutesFrom(1)), std::vector<int32_t>{1});
  EXPECT_EQ(Indices(table.RoutesFrom(2)), std::vector<int32_t>{3});
  // A target that is no route's source, and channel 0, lead nowhere.
  EXPECT_TRUE(table.RoutesFrom(10).empty());
  EXPECT_TRUE(table.RoutesFrom(0).empty());
}

// The index is kept up to date in place by Append and rebuilt by the other
// changes; after each step of this session it must still agree with the routes.
TEST(RouteTableTest, IndexFollowsEveryChange) {
  struct Step {
    std::string name;
    std::function<bool(RouteTable&)> apply;
  };
  const std::vector<Step> steps{
      {"append first source", [](RouteTable& t) { return t.Append(Route(5, 1)); }},
      {"append higher source", [](RouteTable& t) { return t.Append(Route(9, 1)); }},
      {"append lower source", [](RouteTable& t) { return t.Append(Route(2, 1)); }},
      {"append to existing middle source", [](RouteTable& t) { return t.Append(Route(5, 2)); }},
      {"append source between two others", [](RouteTable& t) { return t.Append(Route(7, 3)); }},
      {"append route watching nothing", [](RouteTable& t) { return t.Append(Route(0, 3)); }},
      {"append to lowest source", [](RouteTable& t) { return t.Append(Route(2, 4)); }},
      {"replace moves a route to another source",
       [](RouteTable& t) { return t.Replace(1, Route(9, 6)); }},
      {"replace empties a source", [](RouteTable& t) { return t.Replace(5, Route(4, 6)); }},
      {"replace keeps source, changes target",
       [](RouteTable& t) { return t.Replace(2, Route(9, 8, 50)); }},
      {"replace sets the empty route watching",
       [](RouteTable& t) { return t.Replace(0, Route(4, 1)); }},
      {"replace stops a route watching", [](RouteTable& t) { return t.Replace(3, Route(0, 1)); }},
      {"append after replacements", [](RouteTable& t) { return t.Append(Route(4, 9)); }},
      {"assign many routes over few sources",
       [](RouteTable& t) {
         // Long runs of equal sources: an unstable sort would mix up their order.
         constexpr int32_t kSources = 3;
         constexpr int32_t kRoutes = 1000;
         std::vector<RouteEntry> routes;
         for (int32_t index = 0; index < kRoutes; ++index) {
           routes.push_back(Route(1 + index % kSources, index));
         }
         t.Assign(routes);
         return true;
       }},
      {"replace within long runs", [](RouteTable& t) { return t.Replace(500, Route(2, 7)); }},
      {"assign a new list",
       [](RouteTable& t) {
         t.Assign({Route(8, 1), Route(6, 2), Route(8, 3)});
         return true;
       }},
      {"append after assign", [](RouteTable& t) { return t.Append(Route(6, 4)); }},
  };

  RouteTable table;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    ASSERT_TRUE(step.apply(table));
    ExpectIndexMatchesScan(table);
  }
  // The session above ends with this table.
  EXPECT_EQ(table.entries(),
            (std::vector<RouteEntry>{Route(8, 1), Route(6, 2), Route(8, 3), Route(6, 4)}));
  EXPECT_EQ(Indices(table.RoutesFrom(6)), (std::vector<int32_t>{1, 3}));
}

TEST(RouteTableTest, VersionGrowsByOneWithEveryChange) {
  struct Change {
    std::string name;
    std::function<void(RouteTable&)> apply;
  };
  const std::vector<Change> changes{
      {"append", [](RouteTable& t) { t.Append(Route(1, 2)); }},
      {"replace, same source", [](RouteTable& t) { t.Replace(1, Route(1, 3)); }},
      {"replace, other source", [](RouteTable& t) { t.Replace(1, Route(4, 3)); }},
      {"replace with an equal route", [](RouteTable& t) { t.Replace(1, t[1]); }},
      {"assign", [](RouteTable& t) { t.Assign({Route(2, 3)}); }},
      {"assign empty", [](RouteTable& t) { t.Assign({}); }},
      // A fresh table starts its own count where this one may already be.
      {"copy a fresh table over it",
       [](RouteTable& t) {
         const RouteTable fresh({Route(5, 6)});
         t = fresh;
       }},
      {"move a fresh table over it", [](RouteTable& t) { t = RouteTable({Route(7, 8)}); }},
  };
  RouteTable table;
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    const uint64_t before = table.version();
    change.apply(table);
    EXPECT_EQ(table.version(), before + 1);
  }
}

TEST(RouteTableTest, AppendRefusesAFullTable) {
  RouteTable table(RoutesFromChannels(kMaxRouteIndex));
  ASSERT_TRUE(table.Append(Route(1, 99)));
  ASSERT_EQ(table.size(), kMaxRoutes);
  const std::vector<RouteEntry> full = table.entries();
  const uint64_t version = table.version();

  EXPECT_FALSE(table.Append(Route(1, 100)));

  EXPECT_EQ(table.entries(), full);
  EXPECT_EQ(table.version(), version);
  EXPECT_EQ(Indices(table.RoutesFrom(1)), (std::vector<int32_t>{0, kMaxRouteIndex}));
}

TEST(RouteTableTest, ReplaceRefusesAnIndexThatNamesNoRoute) {
  RouteTable table({Route(1, 2), Route(3, 4)});
  const std::vector<RouteEntry> before = table.entries();
  const uint64_t version = table.version();

  for (int32_t index : {-1, table.size(), kMaxRoutes, std::numeric_limits<int32_t>::min()}) {
    SCOPED_TRACE(index);
    EXPECT_FALSE(table.Replace(index, Route(5, 6)));
    EXPECT_EQ(table.entries(), before);
    EXPECT_EQ(table.version(), version);
    EXPECT_TRUE(table.RoutesFrom(5).empty());
  }
}

}  // namespace
}  // namespace tandrel
