// RouteHistory: undo and redo for the configuration window's routes. Each
// change of the routes (an add, a block, a modification, a change to several
// routes, a removal of one or many lines, a load, the host's project loaded
// or cleared) is one step; an undo puts back exactly the list's lines, the
// route table's records and the switch as they were before the step, a redo
// exactly as they were after it. A new step clears what could be redone.
//
// The history keeps its own copy of the state as of the last step (current())
// and, for each step, the positions of the lines and records it took out and
// put in (SequenceEdit) with only the items the current state lacks: those
// it took out while it can be undone, those it put in once it is undone.
// A step that changes one route among 32,767 keeps that route, not the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "mirror/RouteEntry.h"
#include "mirror/SequenceEdit.h"

namespace tandrel {

// The history keeps at most this many steps that can be undone.
inline constexpr size_t kUndoSteps = 100;
// The items its steps keep (lines, records, positions; counted by
// StoredBytes) stay within this many bytes, the oldest steps dropped first.
// With routes as the route editor makes them, a step that replaces a whole
// list of 32,767 routes keeps about 8 MiB; 100 modifications of one route
// each keep a few KiB. The step made last is always kept, whatever its size,
// so a load can always be undone (a route file holds at most 16 MiB of text).
inline constexpr size_t kMaxUndoBytes = size_t{32} << 20;

// What a step changes: the configuration window's lines, the route table's
// records (a list line and its record are paired by label, see RouteSync.h,
// so both are kept as they are), and the two flags that decide the switch.
struct RouteListState {
  std::vector<std::u16string> lines;
  std::vector<RouteEntry> records;
  bool mirroringOn = false;       // PluginActive: the switch's check mark, kept with a project
  bool routesConfigured = false;  // RoutesConfigured: the switch can be operated
  bool operator==(const RouteListState&) const = default;
};

// The bytes a line or a record takes, counted the same way on every build:
// the object, its text and its curve's points.
size_t StoredBytes(const std::u16string& line);
size_t StoredBytes(const RouteEntry& record);

class RouteHistory {
 public:
  explicit RouteHistory(RouteListState start = {});

  // The state as of the last step (after an undo, as of before the step undone).
  const RouteListState& current() const { return current_; }

  // Starts afresh from now: no step to undo or redo.
  void Reset(RouteListState now);

  // The switch as it is now, taken in without a step: the user turns
  // mirroring on and off between changes of the routes, and an undo leaves
  // that alone unless the step undone itself changed it. Whether the switch
  // can be operated is the list's doing ("OK" after a load enables it): an
  // undo or redo sets it as it was before or after the step.
  void TakeSwitch(bool mirroringOn, bool routesConfigured);

  // Records the change from current() to these lines, records and flags as
  // one step, dropping whatever could be redone. False, with nothing
  // recorded, when lines and records did not change; a change of the flags
  // alone (the switch enabled when "OK" follows a load) is taken in without a
  // step, as TakeSwitch does.
  bool Record(const std::vector<std::u16string>& lines, const std::vector<RouteEntry>& records,
              bool mirroringOn, bool routesConfigured);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  size_t UndoSteps() const { return undo_.size(); }
  size_t RedoSteps() const { return redo_.size(); }
  // The bytes the steps keep (not counting current()); at most kMaxUndoBytes
  // unless one step alone takes more.
  size_t StepBytes() const { return stepBytes_; }

  // How an undo or redo changed current(): the edits of lines and records,
  // and whether it set mirroringOn.
  struct Change {
    SequenceEdit lines;
    SequenceEdit records;
    bool mirroringSet = false;
  };
  // current() becomes the state before the last step; mirroringOn keeps its
  // value unless the step changed it. Nothing when there is no step.
  std::optional<Change> Undo();
  // current() becomes the state after the step last undone, likewise.
  std::optional<Change> Redo();

 private:
  struct Step {
    SequenceEdit lines;    // from the state before the step to the state after it
    SequenceEdit records;  // likewise
    // Undoable: the lines and records the step took out; undone: those it put in.
    std::vector<std::u16string> lineItems;
    std::vector<RouteEntry> recordItems;
    bool mirroringBefore = false, mirroringAfter = false;
    bool configuredBefore = false, configuredAfter = false;
    size_t bytes = 0;
  };
  // Takes the last step of from, applies it forward (redo) or back (undo)
  // to current_, and puts it on to.
  std::optional<Change> Move(std::deque<Step>& from, std::deque<Step>& to, bool forward);
  static size_t BytesOf(const Step& step);
  void Account(Step& step);
  // Drops the oldest steps beyond kUndoSteps or kMaxUndoBytes, never the one
  // touched last (undo_.back() when touchedUndo, else redo_.back()).
  void Trim(bool touchedUndo);

  RouteListState current_;
  std::deque<Step> undo_;  // back: the step an undo takes back
  std::deque<Step> redo_;  // back: the step a redo makes again
  size_t stepBytes_ = 0;
};

}  // namespace tandrel
