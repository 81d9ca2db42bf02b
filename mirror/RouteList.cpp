// The configuration window's list: its commands on lines and table, each one
// undo step.
#include "mirror/RouteList.h"

#include <algorithm>
#include <utility>

#include "mirror/EditIndex.h"

namespace tandrel {
namespace {

const std::vector<RouteEntry> kNoRecords;

// The route editor's EditIndex after the lines changed by edit. A line
// replaced in place on its own (a modification undone or made again) is
// still the line the editor modifies: "Modify" goes on working on it.
int16_t EditIndexThrough(const SequenceEdit& edit, int16_t editIndex) {
  if (editIndex < 0 || editIndex == kEditedRouteRemoved) return editIndex;
  if (edit.removed.size() == 1 && edit.removed == edit.inserted && edit.removed[0] == editIndex) {
    return editIndex;
  }
  const int32_t after = PositionAfter(edit, editIndex);
  return after < 0 ? kEditedRouteRemoved : static_cast<int16_t>(after);
}

}  // namespace

RouteList::RouteList(PluginState& state)
    : state_(state), history_({{}, Records(), state.PluginActive, state.RoutesConfigured}) {}

const std::vector<RouteEntry>& RouteList::Records() const {
  const RouteTable* table = state_.table();
  return table ? table->entries() : kNoRecords;
}

bool RouteList::RecordStep() {
  pending_ = false;
  return history_.Record(lines_, Records(), state_.PluginActive, state_.RoutesConfigured);
}

SwitchUpdate RouteList::Synchronise() {
  history_.TakeSwitch(state_.PluginActive, state_.RoutesConfigured);
  const SwitchUpdate update = SynchroniseWithList(state_, lines_);
  RecordStep();
  return update;
}

SequenceEdit RouteList::Store(const StorePlan& plan) {
  SequenceEdit edit;
  RouteTable* table = state_.routes();
  if (!table || plan.action == StoreAction::None) return edit;
  if (plan.action == StoreAction::Append) {
    for (const RouteEntry& route : plan.routes) {
      edit.inserted.push_back(LineCount());
      lines_.push_back(route.Label);
    }
  } else if (plan.index >= 0 && plan.index < LineCount()) {
    lines_[static_cast<size_t>(plan.index)] = plan.route.Label;
    edit.removed.push_back(plan.index);
    edit.inserted.push_back(plan.index);
  }
  ApplyToTable(plan, *table);
  pending_ = true;
  return edit;
}

SequenceEdit RouteList::Remove(std::vector<int32_t> selected) {
  SequenceEdit edit;
  std::sort(selected.begin(), selected.end());
  selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
  for (const int32_t line : selected) {
    if (line >= 0 && line < LineCount()) edit.removed.push_back(line);
  }
  if (edit.removed.empty()) return edit;
  Splice(lines_, edit.removed, {}, {});
  // From the last line up, so each position is still the line's own.
  for (auto line = edit.removed.rbegin(); line != edit.removed.rend(); ++line) {
    state_.EditIndex = EditIndexAfterRemoval(state_.EditIndex, *line);
  }
  pending_ = true;
  return edit;
}

SequenceEdit RouteList::StoreMany(const ManyRoutesPlan& plan) {
  SequenceEdit edit;
  RouteTable* table = state_.routes();
  if (!table || !plan.message.empty() || plan.lines.empty()) return edit;
  std::vector<RouteEntry> records = table->entries();
  for (size_t k = 0; k < plan.lines.size(); ++k) {
    const int32_t line = plan.lines[k];
    if (line < 0 || line >= LineCount() || line >= table->size()) continue;
    lines_[static_cast<size_t>(line)] = plan.routes[k].Label;
    records[static_cast<size_t>(line)] = plan.routes[k];
    edit.removed.push_back(line);
  }
  edit.inserted = edit.removed;
  // One new table, not a replacement per route: a change of curve or limits
  // rebuilds the table's shapes, which per route would cost the routes
  // times the routes.
  table->Assign(std::move(records));
  pending_ = true;
  return edit;
}

void RouteList::Load(std::vector<RouteEntry> routes) {
  history_.TakeSwitch(state_.PluginActive, state_.RoutesConfigured);
  lines_.clear();
  lines_.reserve(routes.size());
  for (const RouteEntry& route : routes) lines_.push_back(route.Label);
  state_.RoutesLoaded(std::move(routes));
  RecordStep();
}

ProjectRoutesShown RouteList::LoadProject(KeptRoutes kept) {
  history_.TakeSwitch(state_.PluginActive, state_.RoutesConfigured);
  ProjectRoutesShown shown = LoadProjectRoutes(state_, std::move(kept));
  lines_ = shown.lines;
  RecordStep();
  return shown;
}

ProjectRoutesShown RouteList::ClearProject() {
  history_.TakeSwitch(state_.PluginActive, state_.RoutesConfigured);
  ProjectRoutesShown shown = ClearProjectRoutes(state_);
  lines_.clear();
  RecordStep();
  return shown;
}

RouteList::Restored RouteList::Undo() {
  history_.TakeSwitch(state_.PluginActive, state_.RoutesConfigured);
  if (pending_) RecordStep();
  return Restore(history_.Undo());
}

RouteList::Restored RouteList::Redo() {
  history_.TakeSwitch(state_.PluginActive, state_.RoutesConfigured);
  if (pending_ && RecordStep()) return {};  // a new change: nothing is left to redo
  return Restore(history_.Redo());
}

RouteList::Restored RouteList::Restore(const std::optional<RouteHistory::Change>& change) {
  Restored restored;
  RouteTable* table = state_.routes();
  if (!change || !table) return restored;
  const RouteListState& now = history_.current();
  lines_ = now.lines;
  table->Assign(now.records);
  state_.PluginActive = now.mirroringOn;
  state_.RoutesConfigured = now.routesConfigured;
  if (lines_.empty()) {
    // As SynchroniseWithList does for an empty list.
    state_.PluginActive = false;
    state_.RoutesConfigured = false;
    history_.TakeSwitch(false, false);
  }
  state_.EditIndex = EditIndexThrough(change->lines, state_.EditIndex);
  restored.done = true;
  restored.lines = change->lines;
  restored.noRoutesMessage = lines_.empty();
  restored.update = {.enabled = state_.RoutesConfigured, .uncheck = !state_.PluginActive};
  restored.checked = state_.PluginActive;
  return restored;
}

}  // namespace tandrel
