// Tests of the in-memory host: reports back from within SetChannel, values
// kept, channels outside the host ignored, and a report whose routes fan out
// and join again ended by the host's call limit instead of running for ever.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mirror/RouteLabel.h"
#include "mirror/RouteTable.h"
#include "tools/routes/RouteSimulation.h"

namespace tandrel::routes {
namespace {

TEST(RouteSimulationTest, ReportsEverySetChannelBackFromWithinTheCall) {
  const RouteTable table({MakeRoute(1, 2, 50, 0, false)});
  SimulatedHost host(table, 512);
  EXPECT_EQ(host.Report({1, 100}), kHostOk);
  const std::vector<SimulatedHost::Call> calls = host.TakeCalls();
  std::vector<std::pair<int32_t, std::string>> seen;
  for (const SimulatedHost::Call& call : calls) {
    seen.emplace_back(call.depth, call.text);
  }
  EXPECT_EQ(seen, (std::vector<std::pair<int32_t, std::string>>{{0, "report 1 = 100"},
                                                                {1, "UserInteraction()"},
                                                                {1, "SetChannel(2, 50)"},
                                                                {2, "report 2 = 50"},
                                                                {3, "UserInteraction()"}}));
  EXPECT_EQ(host.ChangedChannels(), (std::map<int32_t, int32_t>{{1, 100}, {2, 50}}));
  EXPECT_EQ(host.LampLit(), 2);
}

TEST(RouteSimulationTest, ListsOnlyChannelsThatEndNotAtZero) {
  // Inverted full scale: 255 becomes 0, so channel 2 ends where it started.
  const RouteTable table({MakeRoute(1, 2, 100, 0, true)});
  EXPECT_EQ(Simulate(table, 512, {{1, 255}}),
            "report 1 = 255\n"
            "  UserInteraction()\n"
            "  SetChannel(2, 0)\n"
            "    report 2 = 0\n"
            "      UserInteraction()\n"
            "channels changed (all started at 0):\n"
            "  1 = 255\n");
  const RouteTable plain({MakeRoute(1, 2, 100, 0, false)});
  const std::string out = Simulate(plain, 512, {{1, 0}});
  EXPECT_TRUE(out.ends_with("\nno channel changed\n")) << out;
}

TEST(RouteSimulationTest, FollowsALongChainToItsEnd) {
  // Deeper than the engine lets reports nest: the deepest report leaves its
  // routes to the one below it, and the chain still reaches its last channel.
  constexpr int32_t kChainRoutes = 1000;
  std::vector<RouteEntry> routes;
  for (int32_t channel = 1; channel <= kChainRoutes; ++channel) {
    routes.push_back(MakeRoute(channel, channel + 1, 100, 0, false));
  }
  const RouteTable table(routes);
  SimulatedHost host(table, kChainRoutes + 1);
  EXPECT_EQ(host.Report({1, 77}), kHostOk);
  const std::map<int32_t, int32_t> changed = host.ChangedChannels();
  EXPECT_EQ(changed.size(), static_cast<size_t>(kChainRoutes + 1));
  EXPECT_EQ(changed.at(kChainRoutes + 1), 77);
}

TEST(RouteSimulationTest, EndsAReportThatFansOutBeyondItsCalls) {
  // Diamonds: each level doubles the ways from channel 1 to the end; the
  // engine would make 2^30 calls. The host ends the report at its limit.
  std::vector<RouteEntry> routes;
  int32_t channel = 1;
  for (int level = 0; level < 30; ++level) {
    routes.push_back(MakeRoute(channel, channel + 1, 100, 0, false));
    routes.push_back(MakeRoute(channel, channel + 2, 100, 0, false));
    routes.push_back(MakeRoute(channel + 1, channel + 3, 100, 0, false));
    routes.push_back(MakeRoute(channel + 2, channel + 3, 100, 0, false));
    channel += 3;
  }
  const RouteTable table(routes);
  SimulationLimits limits;
  limits.callsPerReport = 1000;
  const std::string out = Simulate(table, 512, {{1, 9}, {1, 10}}, limits);
  EXPECT_NE(out.find("() refused: this report made 1000 host calls already; the host ends it\n"
                     "the report ended early: the host refused a call\nreport 1 = 10\n"),
            std::string::npos);
  EXPECT_LT(std::count(out.begin(), out.end(), '\n'), 2 * 1000 * 2 + 100);
}

}  // namespace
}  // namespace tandrel::routes
