// MirrorEngine: turns one reported channel change into SetChannel calls for
// every route fed by that channel, following chains through nested reports.
#pragma once

#include <array>
#include <cstdint>

#include "HostPort.h"
#include "Limits.h"
#include "RouteTable.h"

namespace tandrel {

class MirrorEngine {
 public:
  // Handles one report: lights the lamp, calls UserInteraction once, then for
  // each route whose source is channel, in table order, calls
  // SetChannel(target, ComputeMirrorValue(route, value)). table may be null
  // (no table yet): then nothing is mirrored.
  //
  // The host reports each SetChannel back from within the call, so Report is
  // re-entered for the target. Loop rule: a report for a channel that is
  // already being mirrored further up the same nested chain, or one nested
  // deeper than kMaxMirrorDepth, lights the lamp and calls UserInteraction but
  // follows no route; so a closed loop of routes ends after one round and no
  // chain can overflow the stack.
  //
  // The first failing host call ends the report (the remaining routes are not
  // processed) and its status is returned. If the table changes while a nested
  // report runs, the outer report stops following the old table's routes.
  // Allocates nothing.
  HostStatus Report(const RouteTable* table, HostPort& host, ActivityLamp& lamp, int32_t channel,
                    int32_t value);

  // Depth of the chain being mirrored right now (0 when idle).
  int depth() const { return depth_; }

 private:
  bool InChain(int32_t channel) const;

  std::array<int32_t, kMaxMirrorDepth> chain_{};
  int depth_ = 0;
};

}  // namespace tandrel
