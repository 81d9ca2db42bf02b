// RouteList: the configuration window's list of routes as portable data. Its
// lines are the master copy of the routes, shown line for line in the list
// box; the route table (PluginState) follows them as update_werte makes it
// follow (SynchroniseWithList), and every change of the routes becomes one
// undo step (RouteHistory). The window turns a button, a key or a host call
// into one call here and shows what comes back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mirror/ListSync.h"
#include "mirror/ManyRoutes.h"
#include "mirror/PluginState.h"
#include "mirror/ProjectKeeping.h"
#include "mirror/ProjectRoutes.h"
#include "mirror/RouteEditor.h"
#include "mirror/RouteHistory.h"
#include "mirror/SequenceEdit.h"

namespace tandrel {

class RouteList {
 public:
  // The configuration window was made (state.ConfigurationCreated ran): no
  // lines, nothing to undo. state must outlive the list.
  explicit RouteList(PluginState& state);

  const std::vector<std::u16string>& lines() const { return lines_; }
  int32_t LineCount() const { return static_cast<int32_t>(lines_.size()); }

  // update_werte, once the window has shown kNoRoutesMessage where
  // SyncReportsNoRoutes(lines()) says so: the table follows the list, the
  // switch is decided, and whatever changed the routes since the last step
  // becomes one step (nothing, when "OK" finds them as they were).
  SwitchUpdate Synchronise();

  // The commands below that return a SequenceEdit change lines() by it (the
  // lines at .removed, positions before, go; the lines at .inserted,
  // positions after, are lines()'s new ones): the list box does the same.
  // The window then synchronises, as after any change.

  // "Add" or "Modify" with a plan PlanStore accepted (StoreAction::None
  // changes nothing): lines appended or replaced, the table changed as
  // ApplyToTable changes it.
  SequenceEdit Store(const StorePlan& plan);
  // "-" or Delete: every selected line goes in one step (positions in any
  // order; repeated ones and ones beyond the list are passed over); the
  // route editor's EditIndex follows its route.
  SequenceEdit Remove(std::vector<int32_t> selected);
  // A change to several routes that PlanChangeMany accepted (one with a
  // message changes nothing): their lines and records replaced.
  SequenceEdit StoreMany(const ManyRoutesPlan& plan);

  // "Load" with the routes of a file that read: list and table replaced whole
  // (RoutesLoaded), one step; the switch waits for "OK", as it always did.
  void Load(std::vector<RouteEntry> routes);
  // LoadProjectData and ClearProjectData while routes are kept with the
  // project: ProjectRoutes' rules, one step each.
  ProjectRoutesShown LoadProject(KeptRoutes kept);
  ProjectRoutesShown ClearProject();

  // What an undo or redo did, for the windows to show.
  struct Restored {
    bool done = false;             // false: there was nothing to undo or redo; nothing changed
    SequenceEdit lines;            // how lines() changed, as for the commands above
    bool noRoutesMessage = false;  // lines() is empty: kNoRoutesMessage, as after any change
    SwitchUpdate update;           // the switch, as after a synchronisation
    bool checked = false;          // its check mark: PluginActive
  };
  // Puts back lines, records and switch as they were before the last step
  // (a change not yet synchronised counts as a step first): the switch can
  // be operated as it could then, and mirroring is on or off as it was only
  // where the step changed it (the user's own use of the switch since stays);
  // an empty list ends mirroring as any change to an empty list does. The table is set to the
  // records as they were, not rebuilt. The route editor's EditIndex follows
  // its route (also a route replaced in place on its own: a modification
  // undone), or is gone with its line.
  Restored Undo();
  // The same for the step last undone, as it was after it.
  Restored Redo();
  bool CanUndo() const { return pending_ || history_.CanUndo(); }
  bool CanRedo() const { return history_.CanRedo(); }
  const RouteHistory& history() const { return history_; }

 private:
  const std::vector<RouteEntry>& Records() const;
  bool RecordStep();
  Restored Restore(const std::optional<RouteHistory::Change>& change);

  PluginState& state_;
  std::vector<std::u16string> lines_;
  RouteHistory history_;
  bool pending_ = false;  // a command changed the routes and no synchronisation followed yet
};

}  // namespace tandrel
