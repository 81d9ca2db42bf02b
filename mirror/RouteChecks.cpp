// The route editor's checks: whether a new target would feed a route back into
// itself or onto a channel another route already drives, and whether the
// editor's controls can show a stored route.
#include "mirror/RouteChecks.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "mirror/Limits.h"
#include "text/Texts.h"

namespace tandrel {

using text::TextId;

namespace {

// Whether channel `to` is reached from channel `from` by following the
// table's routes, the record at skipIndex left out. Linear in the routes.
bool Leads(const RouteTable& table, int32_t from, int32_t to, int32_t skipIndex) {
  std::unordered_set<int32_t> seen{from};
  std::vector<int32_t> open{from};
  while (!open.empty()) {
    const int32_t channel = open.back();
    open.pop_back();
    if (channel == to) return true;
    for (const int32_t index : table.RoutesFrom(channel)) {
      if (index == skipIndex) continue;
      const int32_t next = table[index].TargetChannel;
      if (next >= kFirstChannel && seen.insert(next).second) open.push_back(next);
    }
  }
  return false;
}

}  // namespace

std::vector<std::u16string> CheckStoredRoute(const RouteTable& table, const RouteEntry& route,
                                             int32_t editIndex) {
  if (editIndex < 0 || editIndex >= table.size() ||
      table[editIndex].TargetChannel != route.TargetChannel) {
    return CheckNewTarget(table, route, editIndex);
  }
  const RouteEntry& before = table[editIndex];
  if (route.SourceChannel == before.SourceChannel || route.TargetChannel < kFirstChannel) return {};
  if (Leads(table, route.TargetChannel, route.SourceChannel, editIndex)) {
    return {std::u16string(text::Text(TextId::Recursion))};
  }
  return {};
}

std::vector<std::u16string> CheckNewTarget(const RouteTable& table, const RouteEntry& route,
                                           int32_t skipIndex) {
  std::vector<std::u16string> messages;
  const int32_t target = route.TargetChannel;
  // No channel, nothing to collide with; this also keeps the empty records
  // (channels 0) from ever matching.
  if (target < kFirstChannel) {
    return messages;
  }
  const std::u16string_view recursion = text::Text(TextId::Recursion);
  const std::u16string_view taken = text::Text(TextId::TargetTaken);
  if (target == route.SourceChannel) {
    messages.emplace_back(recursion);
  }
  for (int32_t index = 0; index < table.size(); ++index) {
    if (index == skipIndex) {
      continue;
    }
    const RouteEntry& other = table[index];
    if (other.SourceChannel == target) {
      messages.emplace_back(recursion);
    }
    if (other.TargetChannel == target) {
      messages.emplace_back(taken);
    }
  }
  return messages;
}

int32_t EditorChannelCount(int32_t maxChannels) { return std::clamp(maxChannels, 0, kMaxChannels); }

std::u16string WhyNotEditable(const RouteEntry& route, int32_t maxChannels) {
  struct Channel {
    TextId outside;
    int32_t value;
  };
  const int32_t offered = EditorChannelCount(maxChannels);
  for (const Channel& channel : {Channel{TextId::SourceChannelOutside, route.SourceChannel},
                                 Channel{TextId::TargetChannelOutside, route.TargetChannel}}) {
    if (channel.value >= kFirstChannel && channel.value <= offered) {
      continue;
    }
    if (offered < kFirstChannel) {
      return text::Format(TextId::NotEditable,
                          {{u"why", text::Message{TextId::NoChannelsOffered, {}}}});
    }
    return text::Format(
        TextId::NotEditable,
        {{u"why", text::Message{
                      channel.outside,
                      {{u"value", channel.value}, {u"low", kFirstChannel}, {u"high", offered}}}}});
  }
  if (const std::vector<OutsideSlider> outside = OutsideSliders(route); !outside.empty()) {
    return text::Format(TextId::NotEditable, {{u"why", OutsideSliderReason(outside.front())}});
  }
  return {};
}

std::vector<OutsideSlider> OutsideSliders(const RouteEntry& route) {
  std::vector<OutsideSlider> outside;
  if (route.ScalePercent < kScaleMin || route.ScalePercent > kScaleMax) {
    outside.push_back({TextId::ScaleOutsideSlider, route.ScalePercent, kScaleMin, kScaleMax});
  }
  if (route.Offset < kOffsetMin || route.Offset > kOffsetMax) {
    outside.push_back({TextId::OffsetOutsideSlider, route.Offset, kOffsetMin, kOffsetMax});
  }
  return outside;
}

text::Message OutsideSliderReason(const OutsideSlider& outside) {
  return {outside.reason,
          {{u"value", outside.value}, {u"low", outside.low}, {u"high", outside.high}}};
}

}  // namespace tandrel
