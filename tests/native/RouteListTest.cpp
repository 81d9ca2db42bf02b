// Tests of the configuration list's commands and their undo: after an undo
// the list, the route table, the switch and what "Keep with project" would
// save are exactly what they were before the step, for every kind of step,
// driven as the windows drive them (a command, then update_werte).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "mirror/EditIndex.h"
#include "mirror/ListSync.h"
#include "mirror/ManyRoutes.h"
#include "mirror/ProjectRoutes.h"
#include "mirror/RouteEditor.h"
#include "mirror/RouteList.h"
#include "tests/native/RoutePrinting.h"
#include "tests/native/TestRoutes.h"

namespace tandrel {
namespace {

constexpr int32_t kChannels = 512;

// What the user and the host see of the routes.
struct Seen {
  std::vector<std::u16string> lines;
  std::vector<RouteEntry> records;
  bool switchEnabled = false;
  bool switchChecked = false;
  KeptRoutes kept;  // what "Keep with project" would save
  bool operator==(const Seen&) const = default;
};
void PrintTo(const Seen& seen, std::ostream* os) {
  *os << seen.lines.size() << " lines, " << seen.records.size() << " records, switch "
      << (seen.switchEnabled ? "enabled" : "disabled") << (seen.switchChecked ? ", on" : ", off");
}

PluginState Configured() {
  PluginState state;
  state.ConfigurationCreated(kChannels);
  return state;
}

class ListFixture {
 public:
  Seen Now() const {
    return {list.lines(), state.table()->entries(), state.RoutesConfigured, state.PluginActive,
            RoutesToKeep(state)};
  }

  // update_werte as the configuration window runs it.
  void UpdateWerte() {
    if (SyncReportsNoRoutes(list.lines())) ++noRoutesMessages;
    list.Synchronise();
  }

  // "Add" (editIndex kAddingRoute) or "Modify" with these controls; refusals
  // fail the test.
  void Store(const EditorControls& controls, int16_t editIndex = kAddingRoute) {
    state.EditIndex = editIndex;
    const StorePlan plan =
        PlanStore(*state.routes(), list.LineCount(), editIndex, controls, kChannels);
    ASSERT_TRUE(plan.messages.empty()) << "refused";
    list.Store(plan);
    UpdateWerte();
  }
  void Add(int32_t source, int32_t target, int32_t scale = 100, std::u16string count = u"1") {
    EditorControls controls{source - 1, target - 1, scale, 0, false};
    controls.count = std::move(count);
    Store(controls);
  }
  void Modify(int16_t line, int32_t scale) {
    EditorControls controls = ControlsFor(state.table()->entries()[static_cast<size_t>(line)]);
    controls.scale = scale;
    Store(controls, line);
  }
  void Remove(std::vector<int32_t> lines) {
    list.Remove(std::move(lines));
    UpdateWerte();
  }
  void ChangeMany(std::vector<int32_t> lines, const SharedFields& change) {
    const ManyRoutesPlan plan = PlanChangeMany(state, list.LineCount(), std::move(lines), change);
    ASSERT_EQ(plan.message, u"");
    list.StoreMany(plan);
    UpdateWerte();
  }

  PluginState state = Configured();
  RouteList list{state};
  int noRoutesMessages = 0;
};

struct StepCase {
  std::string name;
  std::function<void(ListFixture&)> setup;
  std::function<void(ListFixture&)> step;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class UndoStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(UndoStepTest, UndoGivesBackWhatWasThereAndRedoWhatCame) {
  ListFixture f;
  GetParam().setup(f);
  const Seen before = f.Now();
  const size_t steps = f.list.history().UndoSteps();
  GetParam().step(f);
  const Seen after = f.Now();
  ASSERT_NE(before, after);
  EXPECT_EQ(f.list.history().UndoSteps(), steps + 1) << "one step";

  const RouteList::Restored undone = f.list.Undo();
  ASSERT_TRUE(undone.done);
  EXPECT_EQ(f.Now(), before);
  EXPECT_EQ(undone.noRoutesMessage, before.lines.empty());
  EXPECT_EQ(undone.update.enabled, before.switchEnabled);
  EXPECT_EQ(undone.checked, before.switchChecked);
  // The list box, changed as the undo says, shows the lines as they were.
  std::vector<std::u16string> box = after.lines;
  std::vector<std::u16string> put;
  for (const int32_t at : undone.lines.inserted)
    put.push_back(before.lines[static_cast<size_t>(at)]);
  Splice(box, undone.lines.removed, put, undone.lines.inserted);
  EXPECT_EQ(box, before.lines);

  const RouteList::Restored redone = f.list.Redo();
  ASSERT_TRUE(redone.done);
  EXPECT_EQ(f.Now(), after);
  EXPECT_EQ(redone.noRoutesMessage, after.lines.empty());
}

void Nothing(ListFixture&) {}
void TwoRoutes(ListFixture& f) {
  f.Add(1, 2);
  f.Add(3, 4);
}
void FiveRoutes(ListFixture& f) {
  for (int32_t k = 1; k <= 5; ++k) f.Add(k, 10 + k);
}
KeptRoutes ProjectRoutes() { return {{Route(7, 8), Route(9, 10, 50)}, true}; }

INSTANTIATE_TEST_SUITE_P(
    Steps, UndoStepTest,
    ::testing::Values(
        StepCase{"Add", TwoRoutes, [](ListFixture& f) { f.Add(5, 6); }},
        StepCase{"FirstRouteOfAnEmptyList", Nothing, [](ListFixture& f) { f.Add(1, 2); }},
        StepCase{"Block", TwoRoutes, [](ListFixture& f) { f.Add(20, 40, 100, u"4"); }},
        StepCase{"Modify", TwoRoutes, [](ListFixture& f) { f.Modify(1, 50); }},
        StepCase{"ModifyInsideAChain",
                 [](ListFixture& f) {
                   f.Add(5, 9);
                   f.Add(9, 20);
                 },
                 [](ListFixture& f) { f.Modify(0, 30); }},
        StepCase{"SeveralAtOnce", FiveRoutes,
                 [](ListFixture& f) {
                   SharedFields change;
                   change.scale = 50;
                   change.curve = u"square";
                   f.ChangeMany({4, 0, 2}, change);
                 }},
        StepCase{"RemoveOne", FiveRoutes, [](ListFixture& f) { f.Remove({2}); }},
        StepCase{"RemoveMany", FiveRoutes,
                 [](ListFixture& f) {
                   f.Remove({4, 0, 2, 2});
                 }},
        // Mirroring goes off with the last route; the undo puts it back on.
        StepCase{"RemoveAllWhileMirroring",
                 [](ListFixture& f) {
                   TwoRoutes(f);
                   f.state.PluginActive = true;
                 },
                 [](ListFixture& f) {
                   f.Remove({0, 1});
                 }},
        StepCase{"Load", TwoRoutes,
                 [](ListFixture& f) {
                   f.list.Load({Route(7, 8), Route(9, 10), Route(11, 12)});
                 }},
        // Loaded, not yet confirmed with "OK": the switch is still disabled.
        StepCase{"LoadIntoAnEmptyList", Nothing,
                 [](ListFixture& f) { f.list.Load({Route(7, 8)}); }},
        StepCase{"LoadProject", TwoRoutes,
                 [](ListFixture& f) { f.list.LoadProject(ProjectRoutes()); }},
        StepCase{"ClearProject",
                 [](ListFixture& f) {
                   f.list.LoadProject(ProjectRoutes());
                   f.Add(1, 2);
                 },
                 [](ListFixture& f) { f.list.ClearProject(); }},
        // A file's lines without labels and with a label twice: the table
        // follows the list by label, and the records come back as they were.
        StepCase{"RemoveAmongLabelsAlikeAndEmpty",
                 [](ListFixture& f) {
                   RouteEntry unlabelled = Route(5, 6);
                   unlabelled.Label.clear();
                   RouteEntry twin = Route(7, 8);
                   twin.Label = Route(1, 2).Label;
                   f.list.Load({Route(1, 2), unlabelled, twin, Route(3, 4)});
                   f.UpdateWerte();
                 },
                 [](ListFixture& f) { f.Remove({0}); }}),
    [](const auto& info) { return info.param.name; });

TEST(RouteListTest, AnUndoWhileTheEmptyListsMessageIsUpTakesBackTheRemoval) {
  ListFixture f;
  TwoRoutes(f);
  const Seen before = f.Now();
  f.list.Remove({0, 1});  // the window now shows "no tandrels entered" ...
  EXPECT_TRUE(f.list.CanUndo());
  const RouteList::Restored undone = f.list.Undo();  // ... and Ctrl+Z comes first
  ASSERT_TRUE(undone.done);
  EXPECT_EQ(f.Now(), before);
  f.UpdateWerte();  // the box is gone
  EXPECT_EQ(f.Now(), before);
  EXPECT_TRUE(f.list.CanRedo());
}

TEST(RouteListTest, TheUsersSwitchIsNoStep) {
  ListFixture f;
  TwoRoutes(f);
  f.Add(5, 6);
  f.state.PluginActive = true;  // ticked in the tool window
  const RouteList::Restored undone = f.list.Undo();
  ASSERT_TRUE(undone.done);
  EXPECT_TRUE(f.state.PluginActive);
  EXPECT_TRUE(undone.checked);
  EXPECT_EQ(f.list.lines().size(), 2u);

  // Back to an empty list: mirroring ends, as it does when the last line goes.
  f.list.Undo();
  const RouteList::Restored empty = f.list.Undo();
  EXPECT_TRUE(empty.noRoutesMessage);
  EXPECT_FALSE(f.state.PluginActive);
  EXPECT_EQ(empty.update, (SwitchUpdate{.enabled = false, .uncheck = true}));
}

TEST(RouteListTest, TheEditorsRouteFollowsItsLineOrIsGone) {
  ListFixture f;
  FiveRoutes(f);
  f.Remove({0});
  f.state.EditIndex = 2;  // "4 --> ..." opened for modification
  f.list.Undo();          // line 0 is back above it
  EXPECT_EQ(f.state.EditIndex, 3);
  f.list.Redo();
  EXPECT_EQ(f.state.EditIndex, 2);
  f.Modify(2, 40);
  f.list.Undo();  // the modified line is what it was, and still the editor's
  EXPECT_EQ(f.state.EditIndex, 2);
  f.list.Redo();
  EXPECT_EQ(f.state.EditIndex, 2);
  f.state.EditIndex = 3;
  f.list.Undo();  // another line changed back leaves it alone
  EXPECT_EQ(f.state.EditIndex, 3);
  f.list.Load({Route(1, 2)});  // a load replaces the list: the route is gone
  EXPECT_EQ(f.state.EditIndex, kEditedRouteRemoved);
  f.list.Undo();
  EXPECT_EQ(f.state.EditIndex, kEditedRouteRemoved);
  f.state.EditIndex = 3;
  f.list.Remove({0, 1});
  EXPECT_EQ(f.state.EditIndex, 1);
  f.list.Remove({1});
  EXPECT_EQ(f.state.EditIndex, kEditedRouteRemoved);
}

TEST(RouteListTest, NothingToUndoOrRedoChangesNothing) {
  ListFixture f;
  const Seen empty = f.Now();
  EXPECT_FALSE(f.list.CanUndo());
  EXPECT_FALSE(f.list.Undo().done);
  EXPECT_FALSE(f.list.Redo().done);
  f.UpdateWerte();  // "OK" on an empty list
  EXPECT_FALSE(f.list.CanUndo()) << "no step";
  EXPECT_EQ(f.Now(), empty);
  // A refused plan stores nothing.
  EXPECT_TRUE(f.list.Store(StorePlan{}).empty());
  EXPECT_TRUE(f.list.Remove({-1, 7}).empty());
  EXPECT_FALSE(f.list.CanUndo());
}

// Random commands as the windows give them, then every step undone back to
// the start and redone to the end, each state seen exactly as it was.
TEST(RouteListTest, RandomStepsUndoAndRedoExactly) {
  for (const unsigned seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    auto pick = [&](int32_t below) {
      return std::uniform_int_distribution<int32_t>(0, below - 1)(random);
    };
    ListFixture f;
    struct Made {
      Seen before, after;
    };
    std::vector<Made> steps;
    for (int command = 0; command < 90; ++command) {
      const Seen before = f.Now();
      const int32_t lines = f.list.LineCount();
      const size_t made = f.list.history().UndoSteps();
      switch (pick(7)) {
        case 0:
        case 1: {
          EditorControls controls{pick(40), 40 + pick(40), pick(201), pick(257) - 128,
                                  pick(2) == 1};
          controls.count = pick(4) == 0 ? u"3" : u"1";
          const StorePlan plan =
              PlanStore(*f.state.routes(), lines, kAddingRoute, controls, kChannels);
          f.list.Store(plan);
          f.UpdateWerte();
          break;
        }
        case 2:
          if (lines > 0) f.Modify(static_cast<int16_t>(pick(lines)), pick(201));
          break;
        case 3: {
          std::vector<int32_t> chosen;
          for (int32_t k = 0; k < lines; ++k) {
            if (pick(3) == 0) chosen.push_back(k);
          }
          f.Remove(chosen);
          break;
        }
        case 4: {
          std::vector<int32_t> chosen;
          for (int32_t k = 0; k < lines; k += 1 + pick(3)) chosen.push_back(k);
          SharedFields change;
          if (pick(2)) change.offset = pick(21) - 10;
          if (pick(2)) change.low = u"5";
          const ManyRoutesPlan plan = PlanChangeMany(f.state, lines, chosen, change);
          f.list.StoreMany(plan);
          f.UpdateWerte();
          break;
        }
        case 5:
          f.list.Load({Route(100 + command, 200), Route(101 + command, 201, 70)});
          break;
        default:
          if (pick(2)) {
            f.list.LoadProject({{Route(1, 300 + command)}, pick(2) == 1});
          } else {
            f.list.ClearProject();
          }
          break;
      }
      if (f.list.history().UndoSteps() != made) steps.push_back({before, f.Now()});
    }
    ASSERT_EQ(f.list.history().UndoSteps(), steps.size());
    for (size_t k = steps.size(); k-- > 0;) {
      ASSERT_TRUE(f.list.Undo().done);
      ASSERT_EQ(f.Now(), steps[k].before) << "step " << k << " undone";
    }
    for (size_t k = 0; k < steps.size(); ++k) {
      ASSERT_TRUE(f.list.Redo().done);
      ASSERT_EQ(f.Now(), steps[k].after) << "step " << k << " redone";
    }
  }
}

}  // namespace
}  // namespace tandrel
