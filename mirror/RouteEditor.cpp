// The route editor's decisions: opening a route for modification, and
// storing what the controls show.
#include "mirror/RouteEditor.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "mirror/Limits.h"
#include "mirror/RouteChecks.h"
#include "mirror/RouteCurve.h"
#include "mirror/RouteLabel.h"
#include "text/Folding.h"
#include "text/Message.h"
#include "text/Texts.h"
#include "text/WholeNumber.h"

namespace tandrel {

using text::TextId;

EditorOpening OpenForModify(const PluginState& state, int32_t selectedLine) {
  EditorOpening opening;
  if (selectedLine < 0) return opening;  // add mode, nothing else changes
  const RouteTable* table = state.table();
  if (!table || selectedLine >= table->size()) {
    opening.kind = EditorOpening::Kind::Refused;
    opening.message = text::Text(TextId::LineWithoutRoute);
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

namespace {

// text as ASCII, false when it holds anything else.
bool Ascii(std::u16string_view text, std::string& ascii) {
  ascii.clear();
  for (char16_t c : text) {
    if (c >= 0x80) return false;
    ascii.push_back(static_cast<char>(c));
  }
  return true;
}

std::u16string Widened(std::string_view text) { return std::u16string(text.begin(), text.end()); }

// A whole number from low to high typed in a box, blanks round it allowed.
bool ReadWhole(std::u16string_view text, int32_t low, int32_t high, int32_t& value) {
  std::string ascii;
  if (!Ascii(text, ascii)) return false;
  const std::optional<int32_t> number =
      text::WholeNumber<int32_t>(text::Trimmed(ascii, text::kSpaces));
  if (!number || *number < low || *number > high) return false;
  value = *number;
  return true;
}

// The extras from the controls, or the message that refuses them.
bool ReadExtras(const EditorControls& controls, RouteExtras& extras, std::u16string& message) {
  int32_t low = 0;
  int32_t high = 0;
  if (!ReadWhole(controls.low, kLowestLimit, kHighestLimit, low) ||
      !ReadWhole(controls.high, kLowestLimit, kHighestLimit, high) || low > high) {
    message =
        text::Format(TextId::LimitsRefused, {{u"low", kLowestLimit}, {u"high", kHighestLimit}});
    return false;
  }
  extras.Low = static_cast<uint8_t>(low);
  extras.High = static_cast<uint8_t>(high);
  std::string curve;
  text::Message reason{TextId::CurveNotAscii, {{u"names", CurveNameList()}}};
  if (!Ascii(controls.curve, curve) ||
      !ParseCurveText(text::Trimmed(curve, text::kSpaces), extras.Curve, reason)) {
    message = text::Format(TextId::CurveRefused, {{u"reason", std::move(reason)}});
    return false;
  }
  if (!IsValidRouteName(controls.name)) {
    message = text::Format(TextId::NameRefused, {{u"most", kMaxRouteNameLength}});
    return false;
  }
  extras.Name = controls.name;
  return true;
}

std::u16string BlockRefusal(const RouteEntry& route, int32_t position, int32_t count,
                            std::u16string_view why) {
  return text::Format(TextId::BlockRouteRefused, {{u"target", route.TargetChannel},
                                                  {u"position", position + 1},
                                                  {u"count", count},
                                                  {u"why", why}});
}

}  // namespace

EditorControls ControlsFor(const RouteEntry& route) {
  EditorControls controls;
  controls.sourceItem = route.SourceChannel - kFirstChannel;
  controls.targetItem = route.TargetChannel - kFirstChannel;
  controls.scale = route.ScalePercent;
  controls.offset = route.Offset;
  controls.invert = route.Invert;
  controls.low = DecimalText(route.Extras.Low);
  controls.high = DecimalText(route.Extras.High);
  controls.curve = Widened(FormatCurveText(route.Extras.Curve));
  controls.name = route.Extras.Name;
  return controls;
}

StorePlan PlanStore(const RouteTable& table, int32_t lineCount, int16_t editIndex,
                    const EditorControls& controls, int32_t maxChannels) {
  StorePlan plan;
  if (controls.sourceItem < 0 || controls.targetItem < 0) {
    plan.messages.push_back(
        text::Format(TextId::NoChannelChosen, {{u"source", text::Text(TextId::SourceLabel)},
                                               {u"target", text::Text(TextId::TargetLabel)}}));
    return plan;
  }
  if (editIndex >= 0 && (editIndex >= table.size() || editIndex >= lineCount)) {
    plan.messages.emplace_back(text::Text(TextId::EditedRouteGone));
    return plan;
  }
  if (editIndex < 0 && lineCount >= kMaxRoutes) {
    plan.messages.emplace_back(text::Text(TextId::ListFull));
    return plan;
  }
  RouteExtras extras;
  if (std::u16string message; !ReadExtras(controls, extras, message)) {
    plan.messages.push_back(std::move(message));
    return plan;
  }
  const int32_t channels = EditorChannelCount(maxChannels);
  const int32_t source = controls.sourceItem + kFirstChannel;
  const int32_t target = controls.targetItem + kFirstChannel;
  int32_t count = 0;
  // A block of at least one route, and of no more than the channels offered.
  const int32_t mostRoutes = std::max(channels, 1);
  if (!ReadWhole(controls.count, 1, mostRoutes, count)) {
    plan.messages.push_back(text::Format(
        TextId::CountRefused, {{u"range", text::Message{TextId::WholeNumberRange,
                                                        {{u"low", 1}, {u"high", mostRoutes}}}}}));
    return plan;
  }
  if (editIndex >= 0 && count != 1) {
    plan.messages.emplace_back(text::Text(TextId::ModifyCount));
    return plan;
  }
  if (count > 1 && (source + count - 1 > channels || target + count - 1 > channels)) {
    plan.messages.push_back(text::Format(
        TextId::BlockPastLastChannel,
        {{u"count", count}, {u"source", source}, {u"target", target}, {u"last", channels}}));
    return plan;
  }
  if (count > 1 && lineCount + count > kMaxRoutes) {
    plan.messages.emplace_back(text::Text(TextId::ListFull));
    return plan;
  }
  plan.route = MakeRoute(source, target, controls.scale, controls.offset, controls.invert, extras);
  if (count == 1) {
    plan.messages = CheckStoredRoute(table, plan.route, editIndex);
    if (!plan.messages.empty()) return plan;
    plan.routes = {plan.route};
    plan.action = editIndex < 0 ? StoreAction::Append : StoreAction::Replace;
    plan.index = editIndex < 0 ? table.size() : editIndex;
    return plan;
  }
  // A block: each route against the table and the block's routes before it.
  std::vector<RouteEntry> block;
  block.reserve(static_cast<size_t>(count));
  for (int32_t k = 0; k < count; ++k) {
    RouteEntry route =
        MakeRoute(source + k, target + k, controls.scale, controls.offset, controls.invert, extras);
    std::vector<std::u16string> hits = CheckNewTarget(table, route, kAddingRoute);
    for (const RouteEntry& earlier : block) {
      if (earlier.SourceChannel == route.TargetChannel) {
        hits.emplace_back(text::Text(TextId::Recursion));
      }
      if (earlier.TargetChannel == route.TargetChannel) {
        hits.emplace_back(text::Text(TextId::TargetTaken));
      }
    }
    if (!hits.empty()) {
      plan.messages.push_back(BlockRefusal(route, k, count, hits.front()));
      return plan;
    }
    block.push_back(std::move(route));
  }
  plan.routes = std::move(block);
  plan.action = StoreAction::Append;
  plan.index = table.size();
  return plan;
}

void ApplyToTable(const StorePlan& plan, RouteTable& table) {
  if (plan.action == StoreAction::Append) {
    for (const RouteEntry& route : plan.routes) table.Append(route);
  } else if (plan.action == StoreAction::Replace) {
    table.Replace(plan.index, plan.route);
  }
}

}  // namespace tandrel
