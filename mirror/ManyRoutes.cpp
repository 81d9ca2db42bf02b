// Changing several routes at once: what they share, and each route checked
// as the route editor checks one.
#include "mirror/ManyRoutes.h"

#include <algorithm>
#include <utility>

#include "mirror/RouteChecks.h"
#include "mirror/RouteEditor.h"
#include "mirror/RouteLabel.h"
#include "text/Message.h"
#include "text/Texts.h"

namespace tandrel {
namespace {

using text::TextId;

// value when every route's field equals the first one's, else none.
template <class T, class Field>
std::optional<T> Shared(const RouteTable& table, const std::vector<int32_t>& lines, Field field) {
  std::optional<T> value;
  for (const int32_t line : lines) {
    if (line < 0 || line >= table.size()) continue;
    T mine = field(table[line]);
    if (!value) {
      value = std::move(mine);
    } else if (*value != mine) {
      return std::nullopt;
    }
  }
  return value;
}

std::u16string Refusal(int32_t line, const std::u16string& label, const std::u16string& why) {
  if (label.empty()) {
    return text::Format(TextId::ManyRoutesRefusedNoLabel, {{u"line", line + 1}, {u"why", why}});
  }
  return text::Format(TextId::ManyRoutesRefused,
                      {{u"line", line + 1}, {u"label", label}, {u"why", why}});
}

}  // namespace

SharedFields CommonFields(const RouteTable& table, const std::vector<int32_t>& lines) {
  SharedFields fields;
  fields.scale = Shared<int32_t>(table, lines, [](const RouteEntry& r) { return r.ScalePercent; });
  fields.offset = Shared<int32_t>(table, lines, [](const RouteEntry& r) { return r.Offset; });
  fields.invert = Shared<bool>(table, lines, [](const RouteEntry& r) { return r.Invert; });
  fields.low =
      Shared<std::u16string>(table, lines, [](const RouteEntry& r) { return ControlsFor(r).low; });
  fields.high =
      Shared<std::u16string>(table, lines, [](const RouteEntry& r) { return ControlsFor(r).high; });
  fields.curve = Shared<std::u16string>(table, lines,
                                        [](const RouteEntry& r) { return ControlsFor(r).curve; });
  return fields;
}

ManyRoutesPlan PlanChangeMany(const PluginState& state, int32_t lineCount,
                              std::vector<int32_t> selected, const SharedFields& change) {
  ManyRoutesPlan plan;
  std::sort(selected.begin(), selected.end());
  selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
  const RouteTable* table = state.table();
  for (const int32_t line : selected) {
    const EditorOpening opening = OpenForModify(state, line);
    if (opening.kind != EditorOpening::Kind::Modify) {
      const std::u16string label =
          table && line >= 0 && line < table->size() ? (*table)[line].Label : std::u16string();
      plan.message = Refusal(line, label, opening.message);
      break;
    }
    // Removed from the list while the editor showed it: said once, not as
    // the editor's own "nothing was changed" followed by "No route was
    // changed".
    if (line >= lineCount) {
      plan.message = text::Format(TextId::ManyRoutesLineGone, {{u"line", line + 1}});
      break;
    }
    EditorControls controls = ControlsFor(opening.route);
    if (change.scale) controls.scale = *change.scale;
    if (change.offset) controls.offset = *change.offset;
    if (change.invert) controls.invert = *change.invert;
    if (change.low) controls.low = *change.low;
    if (change.high) controls.high = *change.high;
    if (change.curve) controls.curve = *change.curve;
    StorePlan store = PlanStore(*table, lineCount, opening.editIndex, controls, state.MaxChannels);
    if (store.action != StoreAction::Replace) {
      plan.message = Refusal(line, opening.route.Label,
                             store.messages.empty() ? std::u16string() : store.messages.front());
      break;
    }
    // The boxes keep a typed scale or offset within the sliders; a value
    // from elsewhere that is not would be stored unseen.
    if (const std::u16string why = WhyNotEditable(store.route, state.MaxChannels); !why.empty()) {
      plan.message = Refusal(line, opening.route.Label, why);
      break;
    }
    plan.lines.push_back(line);
    plan.routes.push_back(std::move(store.route));
  }
  if (!plan.message.empty()) {
    plan.lines.clear();
    plan.routes.clear();
  }
  return plan;
}

}  // namespace tandrel
