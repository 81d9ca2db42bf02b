// The route editor's decisions: opening a route for modification, and
// storing what the controls show.
#include "RouteEditor.h"

#include "Limits.h"
#include "Messages.h"
#include "RouteChecks.h"
#include "RouteLabel.h"

namespace tandrel {

EditorOpening OpenForModify(const PluginState& state, int32_t selectedLine) {
  EditorOpening opening;
  if (selectedLine < 0) return opening;  // add mode, nothing else changes
  const RouteTable* table = state.table();
  if (!table || selectedLine >= table->size()) {
    opening.kind = EditorOpening::Kind::Refused;
    opening.message = kLineWithoutRouteMessage;
    return opening;
  }
  const RouteEntry& route = (*table)[selectedLine];
  // A route the controls cannot show would change unseen on the next
  // "Modify": say so instead of opening it.
  if (std::u16string why = WhyNotEditable(route, state.MaxChannels); !why.empty()) {
    opening.kind = EditorOpening::Kind::Refused;
    opening.message = std::move(why);
    return opening;
  }
  opening.kind = EditorOpening::Kind::Modify;
  opening.editIndex = static_cast<int16_t>(selectedLine);
  opening.route = route;
  return opening;
}

StorePlan PlanStore(const RouteTable& table, int32_t lineCount, int16_t editIndex,
                    const EditorControls& controls) {
  StorePlan plan;
  if (controls.sourceItem < 0 || controls.targetItem < 0) {
    plan.messages.emplace_back(kNoChannelChosenMessage);
    return plan;
  }
  if (editIndex >= 0 && (editIndex >= table.size() || editIndex >= lineCount)) {
    plan.messages.emplace_back(kEditedRouteGoneMessage);
    return plan;
  }
  if (editIndex < 0 && lineCount >= kMaxRoutes) {
    plan.messages.emplace_back(kListFullMessage);
    return plan;
  }
  plan.route = MakeRoute(controls.sourceItem + kFirstChannel, controls.targetItem + kFirstChannel,
                         controls.scale, controls.offset, controls.invert);
  plan.messages = CheckNewTarget(table, plan.route, editIndex);
  if (!plan.messages.empty()) return plan;
  plan.action = editIndex < 0 ? StoreAction::Append : StoreAction::Replace;
  plan.index = editIndex < 0 ? table.size() : editIndex;
  return plan;
}

void ApplyToTable(const StorePlan& plan, RouteTable& table) {
  if (plan.action == StoreAction::Append) {
    table.Append(plan.route);
  } else if (plan.action == StoreAction::Replace) {
    table.Replace(plan.index, plan.route);
  }
}

}  // namespace tandrel
