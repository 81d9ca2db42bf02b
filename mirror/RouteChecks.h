// The route editor's checks of a new or changed route against the table,
// and what its controls can show.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mirror/RouteEntry.h"
#include "mirror/RouteTable.h"
#include "text/Message.h"

namespace tandrel {

// Ranges of the route editor's sliders.
inline constexpr int32_t kScaleMin = 0;
inline constexpr int32_t kScaleMax = 200;
inline constexpr int32_t kOffsetMin = -128;
inline constexpr int32_t kOffsetMax = 128;

// The messages to show for a new target, one per hit, in this order:
// first Recursion if the route's target is its own source (it would feed
// itself); then, walking the table in index order and skipping the record at
// skipIndex (the route being modified; -1 skips nothing), for each record
// Recursion if the target is that record's source, then TargetTaken if it is
// that record's target. Empty: accepted.
std::vector<std::u16string> CheckNewTarget(const RouteTable& table, const RouteEntry& route,
                                           int32_t skipIndex);

// The check of a route "Add" or "Modify" stores at editIndex (kAddingRoute
// for a new route). A new route, and a modified route given another target,
// are checked as CheckNewTarget says. A modified route that keeps its target
// keeps the wiring it already had (a route inside a chain, 5 -> 9 while
// 9 -> 20 exists, can have its scale changed): it is refused, with one
// the recursion refusal, only when its change closes a loop that was not there:
// its source moved to its own target, or to a channel its target leads to
// through the table's other routes.
std::vector<std::u16string> CheckStoredRoute(const RouteTable& table, const RouteEntry& route,
                                             int32_t editIndex);

// How many channels the editor's lists offer for the host's channel count:
// the count itself within 0..kMaxChannels (none for 0 or less, at most
// kMaxChannels).
int32_t EditorChannelCount(int32_t maxChannels);

// A scale or offset outside its slider's range: the reason that says which
// (ScaleOutsideSlider or OffsetOutsideSlider), its value and the range.
struct OutsideSlider {
  text::TextId reason;
  int32_t value, low, high;
};

// The route's fields that its sliders cannot show, the scale before the offset.
std::vector<OutsideSlider> OutsideSliders(const RouteEntry& route);

// "scale 201% is outside the route editor's 0..200%".
text::Message OutsideSliderReason(const OutsideSlider& outside);

// Why the editor's controls cannot show route exactly (a channel outside
// 1..EditorChannelCount(maxChannels), a scale or offset outside the sliders'
// ranges), as a message for the user; empty when they can.
std::u16string WhyNotEditable(const RouteEntry& route, int32_t maxChannels);

}  // namespace tandrel
