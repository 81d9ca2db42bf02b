// Highlighting the channels that just changed.
#include "host/desk/logic/ChangeHighlights.h"

#include <algorithm>

namespace tandrel::desk {

// Compares channel values with those last seen and queues the channels that differ until their
// hold runs out. Observe appends to the queue and Expire drains it from the front, so both rely on
// times that do not go backwards. Expect updates the same seen values but bypasses the queue,
// filling a separate redraw list.
ChangeHighlights::ChangeHighlights(long channelCount, Millis hold)
    : hold_(hold),
      seen_(static_cast<size_t>(std::max(channelCount, 0L)) + 1, 0),
      changedAt_(seen_.size(), kNever),
      setPending_(seen_.size(), false) {}

bool ChangeHighlights::Observe(long channel, long value, Millis now) {
  if (!InRange(channel)) return false;
  const auto index = static_cast<size_t>(channel);
  if (seen_[index] == value) return false;
  seen_[index] = value;
  if (changedAt_[index] == kNever) {
    active_.push_back(channel);
  } else {
    // Changed again: it moves to the end, so active_ stays ordered by time.
    active_.erase(std::find(active_.begin(), active_.end(), channel));
    active_.push_back(channel);
  }
  changedAt_[index] = now;
  return true;
}

void ChangeHighlights::Expect(long channel, long value) {
  if (!InRange(channel)) return;
  const auto index = static_cast<size_t>(channel);
  if (seen_[index] == value) return;
  // Makes the next Observe of this value return false; a highlight already running keeps its time.
  seen_[index] = value;
  if (!setPending_[index]) {
    setPending_[index] = true;
    setByDesk_.push_back(channel);
  }
}

void ChangeHighlights::TakeSetByDesk(std::vector<long>* lines) {
  for (const long channel : setByDesk_) {
    setPending_[static_cast<size_t>(channel)] = false;
    if (lines) lines->push_back(channel);
  }
  setByDesk_.clear();
}

bool ChangeHighlights::IsHighlighted(long channel, Millis now) const {
  if (!InRange(channel)) return false;
  const Millis at = changedAt_[static_cast<size_t>(channel)];
  // With a hold of 1000, a change at 2000 is highlighted at 2999 but no longer at 3000.
  return at != kNever && now - at < hold_;
}

bool ChangeHighlights::Expire(Millis now, std::vector<long>* ended) {
  // active_ is ordered by change time: the expired ones lead.
  const auto firstLive = std::find_if(active_.begin(), active_.end(), [&](long channel) {
    return now - changedAt_[static_cast<size_t>(channel)] < hold_;
  });
  if (firstLive == active_.begin()) return false;
  for (auto it = active_.begin(); it != firstLive; ++it) {
    // Must go together with the removal from active_: Observe takes a set time as proof that the
    // channel is in active_ and erases what it finds there.
    changedAt_[static_cast<size_t>(*it)] = kNever;
    if (ended) ended->push_back(*it);
  }
  active_.erase(active_.begin(), firstLive);
  return true;
}

}  // namespace tandrel::desk
