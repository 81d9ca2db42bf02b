// Tests of rebuilding the route table from the list lines: the list's order
// wins, lines without records leave empties at the end, records without lines
// go, and repeated labels pair up in order.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "mirror/RouteLabel.h"
#include "mirror/RouteSync.h"
#include "mirror/RouteTable.h"
#include "tests/native/RoutePrinting.h"

namespace tandrel {
namespace {

const RouteEntry kA = MakeRoute(1, 2, 100, 0, false);
const RouteEntry kB = MakeRoute(3, 4, 50, -5, false);
const RouteEntry kC = MakeRoute(5, 6, 200, 128, true);
const RouteEntry kD = MakeRoute(7, 8, 0, -128, false);
const RouteEntry kEmpty{};

// Records that carry kA's label but differ in another field, so a result
// shows which of them a line took.
RouteEntry TwinOfA(int16_t offset) {
  RouteEntry twin = kA;
  twin.Offset = offset;
  return twin;
}
const RouteEntry kA1 = TwinOfA(1);
const RouteEntry kA2 = TwinOfA(2);
const RouteEntry kA3 = TwinOfA(3);

// A list line that names no record.
const std::u16string kOrphanLine = u"9 --> (Ch10 * 100%) + 0";

struct SyncCase {
  std::string name;
  std::vector<RouteEntry> table;
  std::vector<std::u16string> lines;
  std::vector<RouteEntry> expected;
};

void PrintTo(const SyncCase& c, std::ostream* os) { *os << c.name; }

const std::vector<SyncCase> kSyncCases{
    {"SameOrder", {kA, kB, kC}, {kA.Label, kB.Label, kC.Label}, {kA, kB, kC}},
    {"ListOrderWins", {kA, kB, kC}, {kC.Label, kA.Label, kB.Label}, {kC, kA, kB}},
    {"LineWithoutRecordMovesLaterRecordsUp",
     {kA, kB, kC},
     {kA.Label, kOrphanLine, kC.Label},
     {kA, kC, kEmpty}},
    {"SeveralLinesWithoutRecords",
     {kA, kB},
     {kOrphanLine, kB.Label, kOrphanLine, kA.Label},
     {kB, kA, kEmpty, kEmpty}},
    {"NoLineFindsARecord", {kA, kB}, {kOrphanLine}, {kEmpty}},
    {"RecordsWithoutLinesDropped", {kA, kB, kC, kD}, {kD.Label, kB.Label}, {kD, kB}},
    // The k-th line with a text takes the k-th record with it.
    {"RepeatedLabelsPairInOrder", {kA1, kB, kA2}, {kA.Label, kB.Label, kA.Label}, {kA1, kB, kA2}},
    {"RepeatedLabelsAmongOthers",
     {kB, kA1, kC, kA2},
     {kA.Label, kC.Label, kA.Label, kB.Label},
     {kA1, kC, kA2, kB}},
    {"MoreRepeatedLinesThanRecords",
     {kA1, kA2},
     {kA.Label, kA.Label, kA.Label},
     {kA1, kA2, kEmpty}},
    {"MoreRepeatedRecordsThanLines", {kA1, kA2, kA3}, {kA.Label, kA.Label}, {kA1, kA2}},
    {"SurplusRepeatedLinesBeforeOthers",
     {kA1, kB},
     {kA.Label, kA.Label, kB.Label},
     {kA1, kB, kEmpty}},
    // A fresh table's empty record has no line once the first route is added.
    {"FreshTableLosesItsEmptyRecord", {kEmpty, kA}, {kA.Label}, {kA}},
    {"EmptyTableRecordOnly", {kEmpty}, {kA.Label}, {kEmpty}},
};

class RouteSyncTest : public ::testing::TestWithParam<SyncCase> {};

TEST_P(RouteSyncTest, RebuildsTableFromLines) {
  const SyncCase& c = GetParam();
  EXPECT_EQ(RebuildFromLines(c.lines, RouteTable(c.table)), c.expected);
}

// However many records no line names, wherever they sit, the result is the
// same. The padding also makes every table long enough to be searched through
// a hash table rather than scanned, so each case runs both ways.
TEST_P(RouteSyncTest, IgnoresRecordsNoLineNames) {
  constexpr int32_t kUnnamedPerGap = 70;
  constexpr int32_t kFirstUnnamedSource = 1000;
  const SyncCase& c = GetParam();
  std::vector<RouteEntry> padded;
  int32_t source = kFirstUnnamedSource;
  auto addUnnamed = [&] {
    for (int32_t count = 0; count < kUnnamedPerGap; ++count, ++source) {
      padded.push_back(MakeRoute(source, source + 1, 100, 0, false));
    }
  };
  addUnnamed();
  for (const RouteEntry& record : c.table) {
    padded.push_back(record);
    addUnnamed();
  }
  EXPECT_EQ(RebuildFromLines(c.lines, RouteTable(padded)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RouteSyncTest, ::testing::ValuesIn(kSyncCases),
                         [](const ::testing::TestParamInfo<SyncCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace tandrel
