// MirrorEngine: turns one reported channel change into SetChannel calls for
// every route fed by that channel, following chains of routes to their end
// through the host's nested reports, with a bounded stack.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "mirror/HostPort.h"
#include "mirror/Limits.h"
#include "mirror/RouteTable.h"

namespace tandrel {

class MirrorEngine {
 public:
  // Handles one report: lights the lamp, calls UserInteraction once, then for
  // each route whose source is channel, in table order, calls
  // SetChannel(target, value through the route's rule, curve and limits,
  // RouteTable::MirroredValue). table may be null
  // (no table yet): then nothing is mirrored.
  //
  // The host reports each SetChannel back from within the call, so Report is
  // re-entered for the target and chains of routes are followed to their
  // end, whatever their length, in exactly the order of host calls that
  // plain nesting gives. The stack stays bounded: a report nested
  // kMaxNestedReports deep lights the lamp and calls UserInteraction as
  // usual, but leaves its routes to the report below it, which follows them
  // as soon as its SetChannel returns (when the nested report would have).
  //
  // Loop rule: a report for a channel that is already being mirrored on the
  // same chain (further up the nesting, or waiting below it) lights the lamp
  // and calls UserInteraction but follows no route; so a closed loop of
  // routes is followed once around.
  //
  // The first failing host call ends the report (its remaining routes, and
  // the rest of any chain left to it, are not followed) and its status is
  // returned. If the table changes while a nested report runs, the reports
  // stop following the old table's routes. Allocates nothing for chains up to
  // kMaxNestedReports long.
  HostStatus Report(const RouteTable* table, HostPort& host, ActivityLamp& lamp, int32_t channel,
                    int32_t value);

  // Reports nested on the stack right now (0 when idle); never more than
  // kMaxNestedReports + 1.
  int depth() const { return depth_; }
  // Reports whose routes wait to be followed by the deepest one on the stack.
  size_t waiting() const { return waiting_.size(); }

 private:
  // A report whose routes are followed from the deepest report on the stack.
  struct Waiting {
    int32_t channel;
    int32_t value;
    size_t next;       // the next of its routes to follow
    uint64_t version;  // of the table it follows
  };

  bool InChain(int32_t channel) const;
  HostStatus FollowWaiting(const RouteTable& table, HostPort& host);
  void DropWaiting();

  std::array<int32_t, kMaxNestedReports> chain_{};  // channels of the reports on the stack
  int depth_ = 0;
  std::vector<Waiting> waiting_;  // a chain's continuation, deepest last
  std::unordered_set<int32_t> waitingChannels_;
};

}  // namespace tandrel
