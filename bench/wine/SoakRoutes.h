// The soak's routes and what they must give: a 512-route file over the
// host's 512 channels (chains, fan-outs, inverted and scaled routes, targets
// driven from two places), and a plain model of the channels after any
// sequence of reports, to check the plug-in's mirrored values against.
#pragma once

#include <cstdint>
#include <vector>

#include "mirror/RouteEntry.h"

namespace tandrel::bench {

// The host's channel count (ChannelMAXCHANNELS) and the number of routes.
inline constexpr int32_t kChannels = 512;
inline constexpr int32_t kRouteCount = 512;

// The routes, in file order; no loops.
std::vector<RouteEntry> SoakRoutes();

// What the channels hold after reports: each report stores its value and
// follows the routes of its channel in file order, each target's own report
// nested in its SetChannel, as the host reports a change back from within
// the call; a channel already on the way follows no route.
class RouteModel {
 public:
  explicit RouteModel(std::vector<RouteEntry> routes);
  // A report of channel (1..kChannels) with value.
  void Report(int32_t channel, int32_t value);
  int32_t Value(int32_t channel) const { return values_[channel]; }

 private:
  std::vector<RouteEntry> routes_;
  std::vector<std::vector<size_t>> from_;  // route indices by source channel
  std::vector<int32_t> values_;
  std::vector<bool> onWay_;
};

}  // namespace tandrel::bench
