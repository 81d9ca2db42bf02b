// ChangeHighlights: which of the host's channels the plug-in changed in the
// last moment, so the desk can draw them highlighted. The desk shows it the
// channel values it sees on each repaint; a value that differs from the one
// seen before is a change, highlighted from that time for Hold(). The desk's
// own reports are announced with Expect, so they do not count as changes.
// Times are milliseconds on any steady clock.
#pragma once

#include <cstdint>
#include <vector>

namespace tandrel::desk {

class ChangeHighlights {
 public:
  using Millis = int64_t;
  // How long a changed channel stays highlighted: long enough to be seen,
  // short enough that a quiet desk soon shows no highlights.
  static constexpr Millis kDefaultHold = 1000;

  // Channels 1..channelCount, all last seen at 0 and none highlighted.
  explicit ChangeHighlights(long channelCount, Millis hold = kDefaultHold);

  long ChannelCount() const { return static_cast<long>(seen_.size()) - 1; }
  Millis Hold() const { return hold_; }

  // The value channel now has. A value other than the one last seen (or
  // expected) highlights channel from now on; returns whether it did.
  // Channels outside 1..ChannelCount() are ignored.
  bool Observe(long channel, long value, Millis now);
  // The desk itself sets channel to value: the next Observe of that value is
  // no change. Its line still shows the old value until drawn again, so a
  // new value also puts channel on the list TakeSetByDesk hands out.
  void Expect(long channel, long value);
  // Adds to lines the channels Expect gave a new value since the last call,
  // each once, and forgets them.
  void TakeSetByDesk(std::vector<long>* lines);

  bool IsHighlighted(long channel, Millis now) const;
  // Ends the highlights that are older than Hold() at now; returns whether
  // any ended (the list must be drawn again) and, given ended, adds those
  // channels to it.
  bool Expire(Millis now, std::vector<long>* ended = nullptr);
  // Channels highlighted at the last Observe or Expire, in the order they changed.
  const std::vector<long>& Highlighted() const { return active_; }

 private:
  static constexpr Millis kNever = -1;
  bool InRange(long channel) const { return channel >= 1 && channel <= ChannelCount(); }

  Millis hold_;
  std::vector<long> seen_;         // index 0 unused
  std::vector<Millis> changedAt_;  // kNever: not highlighted
  std::vector<long> active_;       // channels whose changedAt_ is set
  std::vector<bool> setPending_;   // on setByDesk_
  std::vector<long> setByDesk_;    // channels Expect changed, for TakeSetByDesk
};

}  // namespace tandrel::desk
