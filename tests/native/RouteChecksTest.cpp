// Tests of the route editor's checks: which messages a new target raises and in
// what order, how many channels the editor offers, and which stored routes its
// controls cannot show.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "mirror/Limits.h"
#include "mirror/RouteChecks.h"
#include "mirror/RouteLabel.h"
#include "mirror/RouteTable.h"
#include "tests/native/TestRoutes.h"

namespace tandrel {
namespace {

constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t kNoSkip = -1;
constexpr int32_t kChannels = 512;

// The English texts the user sees.
const std::u16string kRecursion = u"Wiring Output to input is not allowed (recursion) !";
const std::u16string kTaken = u"Tandrel Output not allowed !";

struct TargetCase {
  std::string name;
  std::vector<RouteEntry> table;
  RouteEntry route;
  int32_t skipIndex;
  std::vector<std::u16string> expected;
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class CheckNewTargetTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(CheckNewTargetTest, ReportsEveryHitInOrder) {
  const TargetCase& c = GetParam();
  EXPECT_EQ(CheckNewTarget(RouteTable(c.table), c.route, c.skipIndex), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckNewTargetTest,
    ::testing::Values(
        TargetCase{"FreeTargetAccepted", {Route(1, 2), Route(3, 4)}, Route(5, 6), kNoSkip, {}},
        TargetCase{"TargetIsARecordsSource",
                   {Route(1, 2), Route(3, 4)},
                   Route(5, 3),
                   kNoSkip,
                   {kRecursion}},
        TargetCase{"TargetIsTheSourceOfThreeRoutes",
                   {Route(1, 2), Route(1, 4), Route(7, 8), Route(1, 5)},
                   Route(6, 1),
                   kNoSkip,
                   {kRecursion, kRecursion, kRecursion}},
        TargetCase{"TargetTaken", {Route(1, 2), Route(3, 4)}, Route(5, 4), kNoSkip, {kTaken}},
        // Hits come in index order, not grouped by kind.
        TargetCase{"SourceOfFirstThenTargetOfSecond",
                   {Route(8, 2), Route(3, 8)},
                   Route(6, 8),
                   kNoSkip,
                   {kRecursion, kTaken}},
        TargetCase{"TargetOfFirstThenSourceOfSecond",
                   {Route(3, 8), Route(8, 2)},
                   Route(6, 8),
                   kNoSkip,
                   {kTaken, kRecursion}},
        TargetCase{"SourceAndTargetOfOneRecord",
                   {Route(8, 8)},
                   Route(6, 8),
                   kNoSkip,
                   {kRecursion, kTaken}},
        // A route feeding itself is reported before anything in the table.
        TargetCase{"OwnSourceFirst", {Route(3, 5)}, Route(5, 5), kNoSkip, {kRecursion, kTaken}},
        TargetCase{"OwnSourceAlsoARecordsSource",
                   {Route(3, 4)},
                   Route(3, 3),
                   kNoSkip,
                   {kRecursion, kRecursion}},
        TargetCase{"OwnSourceAlone", {Route(1, 2)}, Route(5, 5), kNoSkip, {kRecursion}},
        // Modifying a route: its own record does not count against it.
        TargetCase{"ModifyUnchangedRoute", {Route(1, 2), Route(3, 4)}, Route(1, 2), 0, {}},
        TargetCase{
            "ModifySkipsOnlyItsOwnRecord", {Route(1, 2), Route(3, 2)}, Route(1, 2), 0, {kTaken}},
        TargetCase{
            "ModifyWrongIndexStillHits", {Route(1, 2), Route(3, 4)}, Route(1, 2), 1, {kTaken}},
        TargetCase{"ModifyStillSeesOwnSource", {Route(1, 2)}, Route(1, 1), 0, {kRecursion}},
        TargetCase{"AddingDoesNotSkipRecordZero", {Route(1, 2)}, Route(1, 2), kNoSkip, {kTaken}},
        // Only the target is checked: sharing a source, or starting where
        // another route ends, is allowed.
        TargetCase{"SourceSharedWithAnotherRoute", {Route(1, 2)}, Route(1, 3), kNoSkip, {}},
        TargetCase{"SourceIsAnotherRoutesTarget", {Route(1, 2)}, Route(2, 3), kNoSkip, {}},
        // The empty record's channels are 0, which no target can name.
        TargetCase{"FreshTableAcceptsAnyRoute", {RouteEntry{}}, Route(1, 2), kNoSkip, {}},
        TargetCase{"NoTargetMatchesNoEmptyRecord",
                   {RouteEntry{}, Route(1, 2), RouteEntry{}},
                   Route(3, 0),
                   kNoSkip,
                   {}}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return info.param.name; });

TEST(EditorChannelCountTest, KeepsTheHostsCountWithinTheListsReach) {
  struct Case {
    int32_t hostChannels;
    int32_t expected;
  };
  const Case cases[]{
      {std::numeric_limits<int32_t>::min(), 0},
      {-5, 0},
      {0, 0},
      {1, 1},
      {kChannels, kChannels},
      {kMaxChannels, kMaxChannels},
      {kMaxChannels + 1, kMaxChannels},
      {kInt32Max, kMaxChannels},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hostChannels);
    EXPECT_EQ(EditorChannelCount(c.hostChannels), c.expected);
  }
}

struct EditableCase {
  std::string name;
  RouteEntry route;
  int32_t hostChannels;
  // Parts the message must contain (the problem it names and the range it
  // breaks); none: the route is editable and the message empty.
  std::vector<std::u16string> mentions;
};

void PrintTo(const EditableCase& c, std::ostream* os) { *os << c.name; }

class WhyNotEditableTest : public ::testing::TestWithParam<EditableCase> {};

TEST_P(WhyNotEditableTest, NamesTheFirstProblem) {
  const EditableCase& c = GetParam();
  const std::u16string message = WhyNotEditable(c.route, c.hostChannels);
  if (c.mentions.empty()) {
    EXPECT_EQ(message, u"");
    return;
  }
  ASSERT_NE(message, u"");
  for (const std::u16string& part : c.mentions) {
    EXPECT_NE(message.find(part), std::u16string::npos)
        << ::testing::PrintToString(message) << " lacks " << ::testing::PrintToString(part);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WhyNotEditableTest,
    ::testing::Values(
        EditableCase{"LowestOfEverything", Route(1, 1, kScaleMin, kOffsetMin), kChannels, {}},
        EditableCase{"HighestOfEverything",
                     Route(kChannels, kChannels, kScaleMax, kOffsetMax),
                     kChannels,
                     {}},
        EditableCase{"WidestHost", Route(kMaxChannels, 1, 100, 0), kInt32Max, {}},
        EditableCase{
            "SourceZero", Route(0, 2, 100, 0), kChannels, {u"source channel 0 ", u"1..512"}},
        EditableCase{"SourceAboveHost",
                     Route(513, 2, 100, 0),
                     kChannels,
                     {u"source channel 513 ", u"1..512"}},
        EditableCase{"SourceAboveLists",
                     Route(kMaxChannels + 1, 2, 100, 0),
                     kInt32Max,
                     {u"source channel 32768 ", u"1..32767"}},
        EditableCase{
            "TargetZero", Route(1, 0, 100, 0), kChannels, {u"target channel 0 ", u"1..512"}},
        EditableCase{"TargetAboveHost",
                     Route(1, 513, 100, 0),
                     kChannels,
                     {u"target channel 513 ", u"1..512"}},
        EditableCase{
            "NegativeTarget", Route(1, -1, 100, 0), kChannels, {u"target channel -1 ", u"1..512"}},
        EditableCase{"HostWithoutChannels", Route(1, 2, 100, 0), 0, {u"no channels"}},
        EditableCase{"ScaleBelowSlider", Route(1, 2, -1, 0), kChannels, {u"scale -1% ", u"0..200"}},
        EditableCase{
            "ScaleAboveSlider", Route(1, 2, 201, 0), kChannels, {u"scale 201% ", u"0..200"}},
        EditableCase{"OffsetBelowSlider",
                     Route(1, 2, 100, -129),
                     kChannels,
                     {u"offset -129 ", u"-128..128"}},
        EditableCase{
            "OffsetAboveSlider", Route(1, 2, 100, 129), kChannels, {u"offset 129 ", u"-128..128"}},
        // With several problems, the first in the order source, target,
        // scale, offset is named.
        EditableCase{
            "SourceBeforeTarget", Route(600, 700, 100, 0), kChannels, {u"source channel 600 "}},
        EditableCase{
            "TargetBeforeScale", Route(1, 700, 250, 0), kChannels, {u"target channel 700 "}},
        EditableCase{"ScaleBeforeOffset", Route(1, 2, 250, -300), kChannels, {u"scale 250% "}}),
    [](const ::testing::TestParamInfo<EditableCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tandrel
