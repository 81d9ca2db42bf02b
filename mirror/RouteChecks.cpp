// The route editor's checks: whether a new target would feed a route back into
// itself or onto a channel another route already drives, and whether the
// editor's controls can show a stored route.
#include "mirror/RouteChecks.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "mirror/Limits.h"
#include "mirror/Messages.h"
#include "mirror/RouteLabel.h"

namespace tandrel {
namespace {

constexpr std::u16string_view kNotEditable = u"This route cannot be shown in the editor: ";

std::u16string OutsideRange(std::u16string_view what, int32_t value, int32_t low, int32_t high) {
  std::u16string message(kNotEditable);
  message.append(what).append(u" ").append(DecimalText(value));
  message.append(u" is outside ").append(DecimalText(low)).append(u"..").append(DecimalText(high));
  message.append(u".");
  return message;
}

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
    return {std::u16string(kRecursionMessage)};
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
  if (target == route.SourceChannel) {
    messages.emplace_back(kRecursionMessage);
  }
  for (int32_t index = 0; index < table.size(); ++index) {
    if (index == skipIndex) {
      continue;
    }
    const RouteEntry& other = table[index];
    if (other.SourceChannel == target) {
      messages.emplace_back(kRecursionMessage);
    }
    if (other.TargetChannel == target) {
      messages.emplace_back(kTargetTakenMessage);
    }
  }
  return messages;
}

int32_t EditorChannelCount(int32_t maxChannels) { return std::clamp(maxChannels, 0, kMaxChannels); }

std::u16string WhyNotEditable(const RouteEntry& route, int32_t maxChannels) {
  struct Channel {
    std::u16string_view name;
    int32_t value;
  };
  const int32_t offered = EditorChannelCount(maxChannels);
  for (const Channel& channel : {Channel{u"source channel", route.SourceChannel},
                                 Channel{u"target channel", route.TargetChannel}}) {
    if (channel.value >= kFirstChannel && channel.value <= offered) {
      continue;
    }
    if (offered < kFirstChannel) {
      return std::u16string(kNotEditable) + u"the host offers no channels.";
    }
    return OutsideRange(channel.name, channel.value, kFirstChannel, offered);
  }
  if (const std::vector<OutsideSlider> outside = OutsideSliders(route); !outside.empty()) {
    const std::string text = OutsideSliderText(outside.front());
    return std::u16string(kNotEditable) + std::u16string(text.begin(), text.end()) + u".";
  }
  return {};
}

std::vector<OutsideSlider> OutsideSliders(const RouteEntry& route) {
  std::vector<OutsideSlider> outside;
  if (route.ScalePercent < kScaleMin || route.ScalePercent > kScaleMax) {
    outside.push_back({"scale", "%", route.ScalePercent, kScaleMin, kScaleMax});
  }
  if (route.Offset < kOffsetMin || route.Offset > kOffsetMax) {
    outside.push_back({"offset", "", route.Offset, kOffsetMin, kOffsetMax});
  }
  return outside;
}

std::string OutsideSliderText(const OutsideSlider& outside) {
  return std::string(outside.field) + " " + std::to_string(outside.value).append(outside.unit) +
         " is outside the route editor's " + std::to_string(outside.low) + ".." +
         std::to_string(outside.high).append(outside.unit);
}

}  // namespace tandrel
