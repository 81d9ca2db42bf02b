// Tests of the undo history: edits found between two sequences and applied
// both ways, undo and redo giving back exactly the states recorded, what
// the switch's flags do, and the bounds on steps and memory at 32,767 routes.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "mirror/Limits.h"
#include "mirror/RouteHistory.h"
#include "mirror/RouteLabel.h"
#include "mirror/SequenceEdit.h"
#include "tests/native/RoutePrinting.h"
#include "tests/native/TestRoutes.h"

namespace tandrel {
namespace {

using Items = std::vector<std::string>;

struct EditCase {
  std::string name;
  Items before;
  Items after;
  // How many items the edit takes out and puts in: what a step keeps.
  size_t removed;
  size_t inserted;
};
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class SequenceEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(SequenceEditTest, TurnsOneIntoTheOtherBothWays) {
  const EditCase& c = GetParam();
  const SequenceEdit edit = FindEdit(c.before, c.after);
  EXPECT_EQ(edit.removed.size(), c.removed);
  EXPECT_EQ(edit.inserted.size(), c.inserted);

  Items forward = c.before;
  Items in;
  for (const int32_t at : edit.inserted) in.push_back(c.after[static_cast<size_t>(at)]);
  const Items out = Splice(forward, edit.removed, in, edit.inserted);
  EXPECT_EQ(forward, c.after);

  Items back = forward;
  EXPECT_EQ(Splice(back, edit.inserted, out, edit.removed), in);
  EXPECT_EQ(back, c.before);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, SequenceEditTest,
    ::testing::Values(
        EditCase{"Same", {"a", "b"}, {"a", "b"}, 0, 0}, EditCase{"BothEmpty", {}, {}, 0, 0},
        EditCase{"FromEmpty", {}, {"a", "b"}, 0, 2}, EditCase{"ToEmpty", {"a", "b"}, {}, 2, 0},
        EditCase{"Appended", {"a", "b"}, {"a", "b", "c", "d"}, 0, 2},
        EditCase{"OneReplacedInTheMiddle", {"a", "b", "c"}, {"a", "x", "c"}, 1, 1},
        // Far apart, kept as two replacements, not everything between.
        EditCase{"TwoReplacedFarApart",
                 {"a", "b", "c", "d", "e", "f"},
                 {"x", "b", "c", "d", "e", "y"},
                 2,
                 2},
        EditCase{"ScatteredRemovals", {"a", "b", "c", "d", "e", "f"}, {"b", "d", "f"}, 3, 0},
        EditCase{"ScatteredInsertions", {"b", "d"}, {"a", "b", "c", "d", "e"}, 0, 3},
        // Lines alike: any of them may be the one that went.
        EditCase{"RemovedOneOfTwoAlike", {"a", "a", "b"}, {"a", "b"}, 1, 0},
        EditCase{"RemovedBetweenAlike", {"a", "b", "a", "b"}, {"a", "b"}, 2, 0},
        // Neither is the other with items left out: the part between the
        // common start and end is replaced whole.
        EditCase{"ReplacedByAShorterOther", {"a", "b", "c", "d"}, {"a", "x", "d"}, 2, 1},
        EditCase{"Reordered", {"a", "b", "c"}, {"c", "b", "a"}, 2, 2},
        EditCase{"LoadOfAnotherList", {"a", "b"}, {"x", "y", "z"}, 2, 3}),
    [](const auto& info) { return info.param.name; });

TEST(SequenceEditTest, PositionAfterFollowsAnItemOrSaysItWent) {
  // a b c d e -> a c x d e y: b went, x and y came.
  const SequenceEdit edit{{1}, {2, 5}};
  const struct {
    int32_t before;
    int32_t after;
  } cases[] = {{0, 0}, {1, -1}, {2, 1}, {3, 3}, {4, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    EXPECT_EQ(PositionAfter(edit, c.before), c.after);
  }
}

// ---------------------------------------------------------------------------
// The history.

RouteListState StateOf(std::vector<RouteEntry> records, bool on = false, bool configured = true) {
  RouteListState state;
  for (const RouteEntry& record : records) state.lines.push_back(record.Label);
  state.records = std::move(records);
  state.mirroringOn = on;
  state.routesConfigured = configured;
  return state;
}

bool Record(RouteHistory& history, const RouteListState& state) {
  return history.Record(state.lines, state.records, state.mirroringOn, state.routesConfigured);
}

// Routes 1..count onto count+1..2*count, as a list the editor made.
std::vector<RouteEntry> Patch(int32_t count, int32_t scale = 100) {
  std::vector<RouteEntry> routes;
  routes.reserve(static_cast<size_t>(count));
  for (int32_t k = 1; k <= count; ++k) routes.push_back(Route(k, count + k, scale));
  return routes;
}

// Random changes of every kind a step makes, each recorded; then every undo
// must give back the state before its step and every redo the state after,
// lines, records and flags alike.
TEST(RouteHistoryTest, UndoAndRedoGiveBackEveryStateExactly) {
  std::mt19937 random(27);
  std::vector<RouteListState> states{StateOf({Route(1, 2)})};
  RouteHistory history(states.back());
  auto pick = [&](int32_t below) {
    return std::uniform_int_distribution<int32_t>(0, below - 1)(random);
  };
  for (int step = 0; step < 80; ++step) {
    RouteListState next = states.back();
    const int32_t size = static_cast<int32_t>(next.records.size());
    switch (pick(6)) {
      case 0:  // add a few, the switch turned on or off on the way
        next.mirroringOn = pick(2) == 0;
        for (int32_t k = pick(3) + 1; k > 0; --k)
          next.records.push_back(Route(100 + step, 200 + k));
        break;
      case 1:  // modify one
        if (size > 0) next.records[static_cast<size_t>(pick(size))] = Route(300 + step, 400, 50);
        break;
      case 2:  // remove some, scattered
        for (int32_t k = size - 1; k >= 0; --k) {
          if (pick(3) == 0) next.records.erase(next.records.begin() + k);
        }
        break;
      case 3:  // load another list
        next.records = Patch(pick(6) + 1, 100 + step);
        break;
      case 4:  // several at once, far apart
        for (int32_t k = 0; k < size; k += 2) {
          next.records[static_cast<size_t>(k)].ScalePercent = static_cast<int16_t>(step);
        }
        break;
      default:  // everything gone, mirroring with it
        next.records.clear();
        next.mirroringOn = false;
        next.routesConfigured = false;
        break;
    }
    next.lines.clear();
    for (const RouteEntry& record : next.records) next.lines.push_back(record.Label);
    if (!next.records.empty()) next.routesConfigured = true;
    if (next.records == states.back().records) continue;
    ASSERT_TRUE(Record(history, next));
    states.push_back(std::move(next));
    EXPECT_EQ(history.current(), states.back());
  }
  for (size_t k = states.size() - 1; k > 0; --k) {
    ASSERT_TRUE(history.Undo());
    ASSERT_EQ(history.current(), states[k - 1]) << "undo back to state " << k - 1;
  }
  EXPECT_FALSE(history.Undo());
  for (size_t k = 1; k < states.size(); ++k) {
    ASSERT_TRUE(history.Redo());
    ASSERT_EQ(history.current(), states[k]) << "redo to state " << k;
  }
  EXPECT_FALSE(history.Redo());
}

TEST(RouteHistoryTest, ANewChangeClearsWhatCouldBeRedone) {
  const RouteListState a = StateOf({Route(1, 2)});
  const RouteListState b = StateOf({Route(1, 2), Route(3, 4)});
  const RouteListState c = StateOf({Route(1, 2), Route(5, 6)});
  RouteHistory history(a);
  ASSERT_TRUE(Record(history, b));
  ASSERT_TRUE(history.Undo());
  EXPECT_TRUE(history.CanRedo());
  ASSERT_TRUE(Record(history, c));
  EXPECT_FALSE(history.CanRedo());
  EXPECT_FALSE(history.Redo());
  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(history.current(), a);
}

// The user's switch is no step: an undo sets a flag only where the step
// undone changed it.
TEST(RouteHistoryTest, FlagsFollowOnlyTheStepsThatChangedThem) {
  RouteHistory history(StateOf({Route(1, 2)}, false));
  EXPECT_FALSE(Record(history, StateOf({Route(1, 2)}, false))) << "nothing changed";
  EXPECT_FALSE(Record(history, StateOf({Route(1, 2)}, true))) << "the switch alone is no step";
  EXPECT_TRUE(history.current().mirroringOn);

  // An add; the user then turns mirroring off; undo leaves it off.
  ASSERT_TRUE(Record(history, StateOf({Route(1, 2), Route(3, 4)}, true)));
  history.TakeSwitch(false, true);
  ASSERT_TRUE(history.Undo());
  EXPECT_FALSE(history.current().mirroringOn);

  // The last line removed took mirroring off: undo puts it back on.
  RouteHistory removal(StateOf({Route(1, 2)}, true));
  ASSERT_TRUE(Record(removal, StateOf({}, false, false)));
  const std::optional<RouteHistory::Change> change = removal.Undo();
  ASSERT_TRUE(change);
  EXPECT_TRUE(change->mirroringSet);
  EXPECT_EQ(removal.current(), StateOf({Route(1, 2)}, true));
}

TEST(RouteHistoryTest, KeepsTheLastStepsUpToTheirNumber) {
  RouteHistory history(StateOf({Route(1, 2)}));
  for (int32_t step = 0; step < static_cast<int32_t>(kUndoSteps) + 20; ++step) {
    ASSERT_TRUE(Record(history, StateOf({Route(1, 2, step % 200), Route(3, 4, step)})));
  }
  EXPECT_EQ(history.UndoSteps(), kUndoSteps);
  for (size_t k = 0; k < kUndoSteps; ++k) ASSERT_TRUE(history.Undo());
  EXPECT_FALSE(history.CanUndo());
  // The oldest step kept was the 21st: its state before is the 20th's after.
  EXPECT_EQ(history.current(), StateOf({Route(1, 2, 19), Route(3, 4, 19)}));
}

// A change of one route keeps that route: 100 of them at 32,767 routes are
// all kept, in a few KiB.
TEST(RouteHistoryTest, ModificationsKeepOnlyTheirRoutes) {
  RouteListState state = StateOf(Patch(kMaxRoutes));
  RouteHistory history(state);
  for (size_t step = 0; step < kUndoSteps; ++step) {
    const size_t line = step * 311 % state.records.size();
    state.records[line] = Route(state.records[line].SourceChannel,
                                state.records[line].TargetChannel, static_cast<int32_t>(step));
    state.lines[line] = state.records[line].Label;
    ASSERT_TRUE(Record(history, state));
  }
  EXPECT_EQ(history.UndoSteps(), kUndoSteps);
  EXPECT_LT(history.StepBytes(), size_t{100} * 1024);
}

// Loads of whole lists of 32,767 routes, one after the other: the steps kept
// stay within the bound, the last one is always there.
TEST(RouteHistoryTest, WholeListsStayWithinTheBound) {
  RouteHistory history(StateOf(Patch(kMaxRoutes)));
  for (int32_t load = 1; load <= 8; ++load) {
    const RouteListState loaded = StateOf(Patch(kMaxRoutes, load));
    ASSERT_TRUE(Record(history, loaded));
    EXPECT_LE(history.StepBytes(), kMaxUndoBytes);
    EXPECT_GE(history.UndoSteps(), 1u);
  }
  EXPECT_LT(history.UndoSteps(), 8u) << "older loads were dropped";
  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(history.current(), StateOf(Patch(kMaxRoutes, 7)));
  EXPECT_LE(history.StepBytes(), kMaxUndoBytes);
}

// A single step larger than the bound on its own is still kept, so a load
// can be undone; it is alone then.
TEST(RouteHistoryTest, KeepsTheLastStepEvenAboveTheBound) {
  std::vector<RouteEntry> big = Patch(1000);
  for (RouteEntry& route : big) route.Label.append(9000, u'x');
  const RouteListState small = StateOf({Route(1, 2)});
  RouteHistory history(small);
  ASSERT_TRUE(Record(history, StateOf({Route(1, 2), Route(3, 4)})));
  ASSERT_TRUE(Record(history, StateOf(big)));
  ASSERT_TRUE(Record(history, small));  // takes the big list out: keeps it
  EXPECT_GT(history.StepBytes(), kMaxUndoBytes);
  EXPECT_EQ(history.UndoSteps(), 1u);
  ASSERT_TRUE(history.Undo());
  EXPECT_EQ(history.current(), StateOf(big));
  EXPECT_FALSE(history.CanUndo());
}

}  // namespace
}  // namespace tandrel
