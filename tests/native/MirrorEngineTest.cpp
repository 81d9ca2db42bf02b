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

#include "HostPort.h"
#include "Limits.h"
#include "MirrorEngine.h"
#include "RouteTable.h"

namespace tandrel {
namespace {

constexpr HostStatus kHostFailure = -2147467259;  // what a failed late-bound call returns (E_FAIL)

RouteEntry Route(int32_t source, int32_t target, int16_t scale = 100, int16_t offset = 0, bool invert = false) {
  RouteEntry route;
  route.SourceChannel = source;
  route.TargetChannel = target;
  route.ScalePercent = scale;
  route.Offset = offset;
  route.Invert = invert;
  return route;
}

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

class ReportSequenceTest : public MirrorEngineTest, public ::testing::WithParamInterface<SequenceCase> {};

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
        SequenceCase{"ExampleRoute",
                     std::vector{Route(5, 9, 50, 10)},
                     5,
                     200,
                     Concat({kBareReport, {SetChannelCall(9, 110)}, kBareReport})},
        SequenceCase{"ThreeRoutesOfOneSourceInTableOrder",
                     std::vector{Route(4, 10), Route(6, 13), Route(4, 11, 50), Route(4, 12, 100, 0, true)},
                     4,
                     200,
                     Concat({kBareReport,
                             {SetChannelCall(10, 200)}, kBareReport,
                             {SetChannelCall(11, 100)}, kBareReport,
                             {SetChannelCall(12, 55)}, kBareReport})},
        SequenceCase{"Chain",
                     std::vector{Route(2, 3, 50), Route(1, 2, 100, 20)},
                     1,
                     100,
                     Concat({kBareReport,
                             {SetChannelCall(2, 120)}, kBareReport,
                             {SetChannelCall(3, 60)}, kBareReport})},
        SequenceCase{"SelfLoopEndsAfterOneRound",
                     std::vector{Route(7, 7, 100, 1)},
                     7,
                     50,
                     Concat({kBareReport, {SetChannelCall(7, 51)}, kBareReport})},
        SequenceCase{"TwoRouteLoopEndsAfterOneRound",
                     std::vector{Route(1, 2, 100, 1), Route(2, 1, 100, 1)},
                     1,
                     10,
                     Concat({kBareReport,
                             {SetChannelCall(2, 11)}, kBareReport,
                             {SetChannelCall(1, 12)}, kBareReport})},
        // The loop rule looks at the chain, not at every channel seen: 2 is
        // mirrored twice, once under each of 1's routes.
        SequenceCase{"DiamondVisitsSharedTargetOnEachBranch",
                     std::vector{Route(1, 2), Route(1, 3), Route(3, 2), Route(2, 4)},
                     1,
                     30,
                     Concat({kBareReport,
                             {SetChannelCall(2, 30)}, kBareReport,
                             {SetChannelCall(4, 30)}, kBareReport,
                             {SetChannelCall(3, 30)}, kBareReport,
                             {SetChannelCall(2, 30)}, kBareReport,
                             {SetChannelCall(4, 30)}, kBareReport})}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return info.param.name; });

TEST_F(MirrorEngineTest, TheEmptyRouteMirrorsNoChannel) {
  routes.emplace();
  for (int32_t channel = 0; channel <= kMaxChannels; ++channel) {
    Report(channel, kDmxMax);
  }
  EXPECT_EQ(setChannelCount, 0);
}

TEST_F(MirrorEngineTest, LongChainStopsAtMaxDepth) {
  constexpr int32_t kChainLength = 200;
  std::vector<RouteEntry> chain;
  for (int32_t channel = 1; channel < kChainLength; ++channel) {
    chain.push_back(Route(channel, channel + 1));
  }
  routes.emplace(chain);

  EXPECT_EQ(Report(1, 42), kHostOk);

  // kMaxMirrorDepth reports follow their route; the one below them only lights
  // the lamp.
  EXPECT_EQ(setChannelCount, kMaxMirrorDepth);
  EXPECT_EQ(calls.back(), "UserInteraction");
  EXPECT_EQ(calls[calls.size() - 3], SetChannelCall(kMaxMirrorDepth + 1, 42));
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Light"), kMaxMirrorDepth + 1);
  EXPECT_EQ(deepestDepth, kMaxMirrorDepth);
  EXPECT_EQ(engine.depth(), 0);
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
  EXPECT_EQ(calls, Concat({kBareReport, {SetChannelCall(10, 80)}, kBareReport, {SetChannelCall(11, 80)}}));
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
                           {SetChannelCall(2, 9)}, kBareReport, {SetChannelCall(3, 9)},
                           {SetChannelCall(4, 9)}, kBareReport}));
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

    EXPECT_EQ(calls,
              Concat({kBareReport, {SetChannelCall(2, 60)}, kBareReport, {SetChannelCall(4, 60)}, kBareReport}));
    EXPECT_EQ(engine.depth(), 0);
  }
}

}  // namespace
}  // namespace tandrel
