// Tests of MirrorEngine against a recording host that, like the real one,
// reports every SetChannel back to the engine from inside the call, so whole
// nested call sequences can be compared exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "mirror/HostPort.h"
#include "mirror/Limits.h"
#include "mirror/MirrorEngine.h"
#include "mirror/MirrorRule.h"
#include "mirror/RouteTable.h"
#include "tests/native/TestRoutes.h"

namespace tandrel {
namespace {

constexpr HostStatus kHostFailure = -2147467259;  // what a failed late-bound call returns (E_FAIL)

std::string SetChannelCall(int32_t channel, int32_t value) {
  return "SetChannel(" + std::to_string(channel) + "," + std::to_string(value) + ")";
}

// The test is the host: it records every call and re-enters the engine for the
// channel it was asked to set, reading the table at that moment as the plug-in
// does.
class MirrorEngineTest : public ::testing::Test, public HostPort, public ActivityLamp {
 protected:
  HostStatus Report(int32_t channel, int32_t value) {
    return engine.Report(routes ? &*routes : nullptr, *this, *this, channel, value);
  }

  void Light() override { calls.push_back("Light"); }

  HostStatus UserInteraction() override {
    calls.push_back("UserInteraction");
    return userInteractionStatus;
  }

  HostStatus SetChannel(int32_t channel, int32_t value) override {
    calls.push_back(SetChannelCall(channel, value));
    ++setChannelCount;
    deepestDepth = std::max(deepestDepth, engine.depth());
    if (setChannelCount == failingSetChannel) {
      return kHostFailure;  // a failed set is not reported back
    }
    if (onSetChannel) {
      onSetChannel(channel, value);
    }
    Report(channel, value);  // the host's own result is the set's, not the plug-in's
    return kHostOk;
  }

  MirrorEngine engine;
  std::optional<RouteTable> routes;
  std::vector<std::string> calls;
  HostStatus userInteractionStatus = kHostOk;
  int failingSetChannel = 0;  // 1-based number of the SetChannel call that fails; 0: none
  int setChannelCount = 0;
  int deepestDepth = 0;
  std::function<void(int32_t, int32_t)> onSetChannel;
};

// Lamp and UserInteraction of a report that follows no route.
const std::vector<std::string> kBareReport{"Light", "UserInteraction"};

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

struct SequenceCase {
  std::string name;
  std::optional<std::vector<RouteEntry>> routes;  // nullopt: no table yet
  int32_t channel;
  int32_t value;
  std::vector<std::string> expected;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class ReportSequenceTest : public MirrorEngineTest,
                           public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(ReportSequenceTest, MakesExactlyTheseHostCalls) {
  const SequenceCase& c = GetParam();
  if (c.routes) {
    routes.emplace(*c.routes);
  }
  EXPECT_EQ(Report(c.channel, c.value), kHostOk);
  EXPECT_EQ(calls, c.expected);
  EXPECT_EQ(engine.depth(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportSequenceTest,
    ::testing::Values(
        SequenceCase{"NoTable", std::nullopt, 5, 200, kBareReport},
        SequenceCase{"NoMatchingRoute", std::vector{Route(5, 9)}, 6, 200, kBareReport},
        SequenceCase{"TargetThatIsNoSource", std::vector{Route(5, 9)}, 9, 200, kBareReport},
        SequenceCase{"ExampleRoute", std::vector{Route(5, 9, 50, 10)}, 5, 200,
                     Concat({kBareReport, {SetChannelCall(9, 110)}, kBareReport})},
        SequenceCase{
            "ThreeRoutesOfOneSourceInTableOrder",
            std::vector{Route(4, 10), Route(6, 13), Route(4, 11, 50), Route(4, 12, 100, 0, true)},
            4, 200,
            Concat({kBareReport,
                    {SetChannelCall(10, 200)},
                    kBareReport,
                    {SetChannelCall(11, 100)},
                    kBareReport,
                    {SetChannelCall(12, 55)},
                    kBareReport})},
        SequenceCase{"Chain", std::vector{Route(2, 3, 50), Route(1, 2, 100, 20)}, 1, 100,
                     Concat({kBareReport,
                             {SetChannelCall(2, 120)},
                             kBareReport,
                             {SetChannelCall(3, 60)},
                             kBareReport})},
        SequenceCase{"SelfLoopEndsAfterOneRound", std::vector{Route(7, 7, 100, 1)}, 7, 50,
                     Concat({kBareReport, {SetChannelCall(7, 51)}, kBareReport})},
        SequenceCase{"TwoRouteLoopEndsAfterOneRound",
                     std::vector{Route(1, 2, 100, 1), Route(2, 1, 100, 1)}, 1, 10,
                     Concat({kBareReport,
                             {SetChannelCall(2, 11)},
                             kBareReport,
                             {SetChannelCall(1, 12)},
                             kBareReport})},
        // The loop rule looks at the chain, not at every channel seen: 2 is
        // mirrored twice, once under each of 1's routes.
        SequenceCase{"DiamondVisitsSharedTargetOnEachBranch",
                     std::vector{Route(1, 2), Route(1, 3), Route(3, 2), Route(2, 4)}, 1, 30,
                     Concat({kBareReport,
                             {SetChannelCall(2, 30)},
                             kBareReport,
                             {SetChannelCall(4, 30)},
                             kBareReport,
                             {SetChannelCall(3, 30)},
                             kBareReport,
                             {SetChannelCall(2, 30)},
                             kBareReport,
                             {SetChannelCall(4, 30)},
                             kBareReport})}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return info.param.name; });

TEST_F(MirrorEngineTest, TheEmptyRouteMirrorsNoChannel) {
  routes.emplace();
  for (int32_t channel = 0; channel <= kMaxChannels; ++channel) {
    Report(channel, kDmxMax);
  }
  EXPECT_EQ(setChannelCount, 0);
}

// What plain nesting does, without a bound on the stack: the calls the
// bounded engine must make, in the same order.
void PlainNesting(const RouteTable& table, int32_t channel, int32_t value,
                  std::vector<int32_t>& chain, std::vector<std::string>& calls) {
  calls.insert(calls.end(), kBareReport.begin(), kBareReport.end());
  if (std::find(chain.begin(), chain.end(), channel) != chain.end()) return;
  chain.push_back(channel);
  for (const int32_t index : table.RoutesFrom(channel)) {
    const RouteEntry& route = table[index];
    const int32_t mirrored = ComputeMirrorValue(route, value);
    calls.push_back(SetChannelCall(route.TargetChannel, mirrored));
    PlainNesting(table, route.TargetChannel, mirrored, chain, calls);
  }
  chain.pop_back();
}

std::vector<RouteEntry> Chain(int32_t first, int32_t length) {
  std::vector<RouteEntry> routes;
  for (int32_t channel = first; channel < first + length; ++channel) {
    routes.push_back(Route(channel, channel + 1));
  }
  return routes;
}

struct DeepCase {
  std::string name;
  std::vector<RouteEntry> routes;
  int32_t channel;
};

void PrintTo(const DeepCase& c, std::ostream* os) { *os << c.name; }

std::vector<RouteEntry> With(std::vector<RouteEntry> routes,
                             std::initializer_list<RouteEntry> more) {
  routes.insert(routes.end(), more);
  return routes;
}

// Several routes from each channel of a chain, so that reports wait at
// several depths at once and each resumes where it left off.
std::vector<RouteEntry> Branching(int32_t length) {
  std::vector<RouteEntry> routes;
  for (int32_t channel = 1; channel < length; ++channel) {
    routes.push_back(Route(channel, channel + 1, 50, static_cast<int16_t>(channel % 7)));
    routes.push_back(Route(channel, 10000 + channel));
  }
  return routes;
}

// A pseudo-random table with chains, fans and loops among a few channels.
std::vector<RouteEntry> Tangle(uint32_t seed, int32_t routeCount, int32_t channels) {
  std::vector<RouteEntry> routes;
  for (int32_t i = 0; i < routeCount; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const auto source = static_cast<int32_t>(seed % static_cast<uint32_t>(channels)) + 1;
    seed = seed * 1664525u + 1013904223u;
    const auto target = static_cast<int32_t>(seed % static_cast<uint32_t>(channels)) + 1;
    routes.push_back(Route(source, target, static_cast<int16_t>(seed % 201)));
  }
  return routes;
}

class DeepChainTest : public MirrorEngineTest, public ::testing::WithParamInterface<DeepCase> {};

TEST_P(DeepChainTest, FollowsEveryChainInTheOrderOfPlainNestingWithABoundedStack) {
  const DeepCase& c = GetParam();
  routes.emplace(c.routes);
  std::vector<int32_t> chain;
  std::vector<std::string> expected;
  PlainNesting(*routes, c.channel, 200, chain, expected);

  EXPECT_EQ(Report(c.channel, 200), kHostOk);
  EXPECT_EQ(calls, expected);
  EXPECT_LE(deepestDepth, kMaxNestedReports);
  EXPECT_EQ(engine.depth(), 0);
  EXPECT_EQ(engine.waiting(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeepChainTest,
    ::testing::Values(DeepCase{"ChainAsDeepAsTheBound", Chain(1, kMaxNestedReports), 1},
                      DeepCase{"ChainOneLongerThanTheBound", Chain(1, kMaxNestedReports + 1), 1},
                      DeepCase{"ThousandRouteChain", Chain(1, 1000), 1},
                      DeepCase{"ThousandChannelLoop", With(Chain(1, 999), {Route(1000, 1)}), 1},
                      DeepCase{"LoopEnteredHalfway", With(Chain(1, 999), {Route(1000, 500)}), 1},
                      DeepCase{"BranchesAtEveryDepth", Branching(100), 1},
                      DeepCase{"TangleOfLoopsAndFans", Tangle(7, 120, 40), 3},
                      DeepCase{"AnotherTangle", Tangle(99, 300, 60), 11}),
    [](const ::testing::TestParamInfo<DeepCase>& info) { return info.param.name; });

TEST_F(MirrorEngineTest, AThousandRouteChainSetsItsLastTarget) {
  routes.emplace(Chain(1, 1000));
  std::vector<int32_t> set;
  onSetChannel = [&](int32_t channel, int32_t) { set.push_back(channel); };
  EXPECT_EQ(Report(1, 42), kHostOk);
  ASSERT_EQ(set.size(), 1000u);
  EXPECT_EQ(set.back(), 1001);
  EXPECT_EQ(calls[calls.size() - 3], SetChannelCall(1001, 42));
}

TEST_F(MirrorEngineTest, AFailingSetChannelDeepInAChainEndsTheRestOfIt) {
  routes.emplace(Chain(1, 100));
  failingSetChannel = 40;
  EXPECT_EQ(Report(1, 42), kHostOk) << "the host swallows its nested report's failure";
  EXPECT_EQ(setChannelCount, 40);
  EXPECT_EQ(engine.depth(), 0);
  EXPECT_EQ(engine.waiting(), 0u);
  // The engine is ready for the next report.
  failingSetChannel = 0;
  setChannelCount = 0;
  EXPECT_EQ(Report(1, 42), kHostOk);
  EXPECT_EQ(setChannelCount, 100);
}

TEST_F(MirrorEngineTest, ATableReplacedDeepInAChainStopsTheOldRoutes) {
  routes.emplace(Chain(1, 100));
  onSetChannel = [&](int32_t channel, int32_t) {
    if (channel == 50) *routes = RouteTable(std::vector{Route(7, 8)});
  };
  EXPECT_EQ(Report(1, 42), kHostOk);
  EXPECT_EQ(calls[calls.size() - 3], SetChannelCall(50, 42));
  EXPECT_EQ(engine.waiting(), 0u);
}

TEST_F(MirrorEngineTest, FailingUserInteractionEndsTheReport) {
  routes.emplace(std::vector{Route(5, 9)});
  userInteractionStatus = kHostFailure;

  EXPECT_EQ(Report(5, 200), kHostFailure);
  EXPECT_EQ(calls, kBareReport);
  EXPECT_EQ(engine.depth(), 0);
}

TEST_F(MirrorEngineTest, FailingSetChannelSkipsTheRemainingRoutes) {
  routes.emplace(std::vector{Route(4, 10), Route(4, 11), Route(4, 12)});
  failingSetChannel = 2;

  EXPECT_EQ(Report(4, 80), kHostFailure);
  EXPECT_EQ(calls,
            Concat({kBareReport, {SetChannelCall(10, 80)}, kBareReport, {SetChannelCall(11, 80)}}));
  EXPECT_EQ(engine.depth(), 0);

  // The engine is usable again: the same report now reaches all three routes.
  calls.clear();
  failingSetChannel = 0;
  EXPECT_EQ(Report(4, 80), kHostOk);
  EXPECT_EQ(setChannelCount, 5);
}

TEST_F(MirrorEngineTest, FailedNestedReportLeavesTheOuterReportGoing) {
  routes.emplace(std::vector{Route(1, 2), Route(2, 3), Route(1, 4)});
  failingSetChannel = 2;  // 2 -> 3, inside the report for 2

  // The nested report fails; the host's set of 2 still succeeded, so the outer
  // report goes on to its second route.
  EXPECT_EQ(Report(1, 9), kHostOk);
  EXPECT_EQ(calls, Concat({kBareReport,
                           {SetChannelCall(2, 9)},
                           kBareReport,
                           {SetChannelCall(3, 9)},
                           {SetChannelCall(4, 9)},
                           kBareReport}));
  EXPECT_EQ(engine.depth(), 0);
}

TEST_F(MirrorEngineTest, TableReplacedDuringANestedReportStopsTheOuterReports) {
  const std::vector<RouteEntry> original{Route(1, 2), Route(1, 3), Route(2, 4), Route(2, 5)};
  // The new table is large enough that its index cannot reuse the old one's
  // storage, and it would send channels 1 and 2 elsewhere if the outer reports
  // went on with it.
  std::vector<RouteEntry> replacement;
  for (int32_t index = 0; index < kMaxRoutes / 4; ++index) {
    replacement.push_back(Route(1 + index % 2, 100 + index));
  }
  struct Replacing {
    std::string name;
    std::function<void()> replace;
  };
  const std::vector<Replacing> ways{
      {"Assign", [&] { routes->Assign(replacement); }},
      {"move-assign a new table", [&] { *routes = RouteTable(replacement); }},
      {"copy-assign a new table",
       [&] {
         const RouteTable other(replacement);
         *routes = other;
       }},
  };

  for (const Replacing& way : ways) {
    SCOPED_TRACE(way.name);
    routes.emplace(original);
    calls.clear();
    onSetChannel = [&](int32_t channel, int32_t) {
      if (channel == 4) {
        way.replace();
      }
    };

    EXPECT_EQ(Report(1, 60), kHostOk);

    EXPECT_EQ(calls, Concat({kBareReport,
                             {SetChannelCall(2, 60)},
                             kBareReport,
                             {SetChannelCall(4, 60)},
                             kBareReport}));
    EXPECT_EQ(engine.depth(), 0);
  }
}

}  // namespace
}  // namespace tandrel
