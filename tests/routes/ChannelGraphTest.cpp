// Tests of ChannelGraph and CheckRoutes beyond the file table: loops, routes
// in loops and chains against a brute-force search on many small random
// tables, and the largest tables (a chain and a ring of kMaxRoutes routes)
// without recursion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "mirror/Limits.h"
#include "mirror/RouteLabel.h"
#include "tools/routes/ChannelGraph.h"
#include "tools/routes/RouteCheck.h"

namespace tandrel::routes {
namespace {

std::vector<RouteEntry> Routes(const std::vector<std::pair<int32_t, int32_t>>& pairs) {
  std::vector<RouteEntry> routes;
  for (const auto& [source, target] : pairs) {
    routes.push_back(MakeRoute(source, target, 100, 0, false));
  }
  return routes;
}

// Whether channel to can be reached from channel from by one route or more.
bool Reaches(const std::vector<RouteEntry>& routes, int32_t from, int32_t to) {
  std::set<int32_t> seen;
  std::vector<int32_t> work{from};
  while (!work.empty()) {
    const int32_t at = work.back();
    work.pop_back();
    for (const RouteEntry& route : routes) {
      if (route.SourceChannel == at && seen.insert(route.TargetChannel).second) {
        work.push_back(route.TargetChannel);
      }
    }
  }
  return seen.contains(to);
}

// The longest way of loop-free routes from channel (brute force, small tables).
int32_t LongestFrom(const std::vector<RouteEntry>& routes, const ChannelGraph& graph,
                    int32_t channel) {
  int32_t longest = 0;
  for (int32_t index = 0; index < static_cast<int32_t>(routes.size()); ++index) {
    const RouteEntry& route = routes[static_cast<size_t>(index)];
    if (route.SourceChannel == channel && !graph.InLoop(index)) {
      longest = std::max(longest, 1 + LongestFrom(routes, graph, route.TargetChannel));
    }
  }
  return longest;
}

TEST(ChannelGraphTest, AgreesWithBruteForceOnRandomTables) {
  std::mt19937 random(20261216);
  for (int round = 0; round < 2000; ++round) {
    const int32_t channels = 1 + static_cast<int32_t>(random() % 7);
    const size_t count = 1 + random() % 10;
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (size_t i = 0; i < count; ++i) {
      pairs.emplace_back(1 + static_cast<int32_t>(random() % channels),
                         1 + static_cast<int32_t>(random() % channels));
    }
    const std::vector<RouteEntry> routes = Routes(pairs);
    const ChannelGraph graph(routes);
    SCOPED_TRACE(::testing::Message() << "round " << round);

    // A route is in a loop exactly when its target leads back to its source.
    std::vector<int32_t> inLoop;
    for (int32_t index = 0; index < static_cast<int32_t>(count); ++index) {
      const RouteEntry& route = routes[static_cast<size_t>(index)];
      const bool loops = Reaches(routes, route.TargetChannel, route.SourceChannel);
      ASSERT_EQ(graph.InLoop(index), loops) << "route " << index;
      if (loops) {
        inLoop.push_back(index);
      }
    }
    // Every loop is a closed cycle of routes starting with its knot's first
    // route; together with the others it covers every looping route once.
    std::vector<int32_t> covered;
    for (const ChannelGraph::Loop& loop : graph.Loops()) {
      ASSERT_FALSE(loop.cycle.empty());
      for (size_t i = 0; i < loop.cycle.size(); ++i) {
        const RouteEntry& route = routes[static_cast<size_t>(loop.cycle[i])];
        const RouteEntry& next =
            routes[static_cast<size_t>(loop.cycle[(i + 1) % loop.cycle.size()])];
        ASSERT_EQ(route.TargetChannel, next.SourceChannel);
      }
      for (int32_t other : loop.others) {
        ASSERT_GT(other, loop.cycle.front());
      }
      covered.insert(covered.end(), loop.cycle.begin(), loop.cycle.end());
      covered.insert(covered.end(), loop.others.begin(), loop.others.end());
    }
    std::sort(covered.begin(), covered.end());
    ASSERT_EQ(covered, inLoop);

    // Each chain is a longest loop-free way from a channel no loop-free route feeds.
    for (const ChannelGraph::Chain& chain : graph.Chains()) {
      int32_t length = 0;
      for (int32_t route = chain.first; route >= 0; route = graph.NextInChain(route)) {
        ASSERT_FALSE(graph.InLoop(route));
        ++length;
      }
      ASSERT_EQ(length, chain.length);
      ASSERT_GE(chain.length, 2);
      const int32_t start = routes[static_cast<size_t>(chain.first)].SourceChannel;
      ASSERT_EQ(chain.length, LongestFrom(routes, graph, start));
    }
  }
}

TEST(ChannelGraphTest, FollowsAChainOfEveryRouteAFileHolds) {
  std::vector<std::pair<int32_t, int32_t>> pairs;
  for (int32_t channel = 1; channel <= kMaxRoutes; ++channel) {
    pairs.emplace_back(channel, channel + 1);
  }
  const ChannelGraph graph(Routes(pairs));
  EXPECT_TRUE(graph.Loops().empty());
  ASSERT_EQ(graph.Chains().size(), 1u);
  EXPECT_EQ(graph.Chains().front().length, kMaxRoutes);
}

TEST(ChannelGraphTest, FindsALoopThroughEveryRouteAFileHolds) {
  std::vector<std::pair<int32_t, int32_t>> pairs;
  for (int32_t channel = 1; channel <= kMaxRoutes; ++channel) {
    pairs.emplace_back(channel, channel % kMaxRoutes + 1);
  }
  const std::vector<RouteEntry> routes = Routes(pairs);
  const ChannelGraph graph(routes);
  ASSERT_EQ(graph.Loops().size(), 1u);
  EXPECT_EQ(graph.Loops().front().cycle.size(), static_cast<size_t>(kMaxRoutes));
  EXPECT_TRUE(graph.Chains().empty());
  const CheckResult result = CheckRoutes(routes, kMaxChannels);
  ASSERT_EQ(result.problems, 1);
  EXPECT_EQ(result.findings.front().kind, FindingKind::Loop);
  EXPECT_EQ(result.findings.front().lines.size(), static_cast<size_t>(kMaxRoutes));
}

TEST(ChannelGraphTest, ReportsTheKnotsOtherRoutesWithItsLoop) {
  // 1 -> 2 -> 1 and 2 -> 3 -> 1: one knot, one cycle, the rest named (and
  // channel 1 the target of two routes).
  const CheckResult result = CheckRoutes(Routes({{1, 2}, {2, 1}, {2, 3}, {3, 1}}), 512);
  ASSERT_EQ(result.findings.size(), 2u);
  EXPECT_EQ(result.findings.front().Line(),
            "line 2, 3: loop 1 -> 2 -> 1; line 4, 5 loop through the same channels too");
}

TEST(ChannelGraphTest, ChainsSharingTheirTailAreEachShownShort) {
  // Many heads feeding one long chain: every finding stays short.
  std::vector<std::pair<int32_t, int32_t>> pairs;
  for (int32_t channel = 1; channel < 10000; ++channel) {
    pairs.emplace_back(channel, channel + 1);
  }
  for (int32_t head = 20000; head < 30000; ++head) {
    pairs.emplace_back(head, 2);
  }
  const CheckResult result = CheckRoutes(Routes(pairs), kMaxChannels);
  int32_t chains = 0;
  for (const Finding& finding : result.findings) {
    if (finding.kind == FindingKind::Chain) {
      ++chains;
      EXPECT_LE(finding.lines.size(), static_cast<size_t>(kShownChainRoutes + 1));
      EXPECT_LT(finding.Line().size(), 200u);
    }
  }
  EXPECT_EQ(chains, 10001);
}

TEST(ChannelGraphTest, TheEditorsVerdictAndTheRangeFindingsAgree) {
  // No finding about channels, scale or offset exactly when the editor would open the route.
  for (int32_t source : {0, 1, 512, 513}) {
    for (int16_t scale : {int16_t{-1}, int16_t{0}, int16_t{200}, int16_t{201}}) {
      for (int16_t offset : {int16_t{-129}, int16_t{-128}, int16_t{128}, int16_t{129}}) {
        RouteEntry route = MakeRoute(source, 7, scale, offset, false);
        const CheckResult result = CheckRoutes({route}, 512);
        const bool rangeFinding =
            std::any_of(result.findings.begin(), result.findings.end(), [](const Finding& f) {
              return f.kind == FindingKind::ChannelOutside || f.kind == FindingKind::NotEditable;
            });
        const bool editable = source >= 1 && source <= 512 && scale >= 0 && scale <= 200 &&
                              offset >= -128 && offset <= 128;
        EXPECT_EQ(rangeFinding, !editable) << source << " " << scale << " " << offset;
      }
    }
  }
}

}  // namespace
}  // namespace tandrel::routes
