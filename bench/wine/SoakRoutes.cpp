// The soak's routes and the plain model of what they give.
#include "bench/wine/SoakRoutes.h"

#include <algorithm>
#include <utility>

#include "mirror/Limits.h"
#include "mirror/RouteLabel.h"

namespace tandrel::bench {
namespace {

// 512 routes over the 512 channels, no loops:
//   a chain 1 -> 2 -> ... -> 49 (deeper than the engine nests on the stack),
//   fan-outs: 50..81 each to 8 of 82..337,
//   single routes 338..401 -> 402..465, inverted, continued by
//   402..448 -> 466..512,
//   and second routes into 82..178 from the chain's channels, so those
//   targets are driven from two places and the order of the calls matters.
// Scales, offsets and inversion vary along each group.
constexpr int32_t kChainFirst = 1, kChainLast = 49;
constexpr int32_t kFanSourceFirst = 50, kFanSources = 32, kFanWidth = 8;
constexpr int32_t kFanTargetFirst = kFanSourceFirst + kFanSources;               // 82
constexpr int32_t kPairSourceFirst = kFanTargetFirst + kFanSources * kFanWidth;  // 338
constexpr int32_t kPairs = 64;
constexpr int32_t kPairTargetFirst = kPairSourceFirst + kPairs;  // 402
constexpr int32_t kTailTargetFirst = kPairTargetFirst + kPairs;  // 466
constexpr int32_t kTails = kChannels - kTailTargetFirst + 1;     // 47
constexpr int32_t kChainLinks = kChainLast - kChainFirst;        // 48
constexpr int32_t kCrossRoutes =
    kRouteCount - kChainLinks - kFanSources * kFanWidth - kPairs - kTails;  // 97
static_assert(kCrossRoutes > 0 && kCrossRoutes <= kFanSources * kFanWidth);

// The mirror rule, written out plainly: floor(value * scale / 100 + offset),
// clamped to 0..255, then inverted if the route says so.
int32_t Mirrored(const RouteEntry& route, int32_t value) {
  const int32_t v = std::clamp(value * route.ScalePercent / 100 + route.Offset, kDmxMin, kDmxMax);
  return route.Invert ? kDmxMax - v : v;
}

}  // namespace

std::vector<RouteEntry> SoakRoutes() {
  std::vector<RouteEntry> routes;
  for (int32_t s = kChainFirst; s < kChainLast; ++s) {
    routes.push_back(MakeRoute(s, s + 1, s % 3 == 0 ? 90 : 100, s % 2 ? 3 : -2, s % 5 == 0));
  }
  for (int32_t f = 0; f < kFanSources; ++f) {
    for (int32_t w = 0; w < kFanWidth; ++w) {
      const int32_t k = f * kFanWidth + w;
      routes.push_back(MakeRoute(kFanSourceFirst + f, kFanTargetFirst + k, 50 + k % 151,
                                 k % 41 - 20, k % 2 == 1));
    }
  }
  for (int32_t p = 0; p < kPairs; ++p) {
    routes.push_back(MakeRoute(kPairSourceFirst + p, kPairTargetFirst + p, 100, 0, true));
  }
  for (int32_t t = 0; t < kTails; ++t) {
    routes.push_back(MakeRoute(kPairTargetFirst + t, kTailTargetFirst + t, 200 - t, -t, false));
  }
  for (int32_t c = 0; c < kCrossRoutes; ++c) {
    routes.push_back(MakeRoute(kChainFirst + c % kChainLinks, kFanTargetFirst + c, 100 + c % 50,
                               c % 7 - 3, c % 2 == 0));
  }
  return routes;
}

RouteModel::RouteModel(std::vector<RouteEntry> routes)
    : routes_(std::move(routes)),
      from_(kChannels + 1),
      values_(kChannels + 1),
      onWay_(kChannels + 1) {
  for (size_t i = 0; i < routes_.size(); ++i) from_[routes_[i].SourceChannel].push_back(i);
}

void RouteModel::Report(int32_t channel, int32_t value) {
  values_[channel] = value;
  if (onWay_[channel]) return;
  onWay_[channel] = true;
  for (size_t i : from_[channel]) {
    const RouteEntry& route = routes_[i];
    Report(route.TargetChannel, Mirrored(route, value));
  }
  onWay_[channel] = false;
}

}  // namespace tandrel::bench
