// MirrorEngine: follows one reported channel change through the route table,
// guarding against loops and runaway chains of nested reports.
#include "MirrorEngine.h"

#include <algorithm>

#include "MirrorRule.h"

namespace tandrel {
namespace {

// Keeps a channel on the chain for exactly as long as its report runs, however
// that report ends.
class ChainEntry {
 public:
  ChainEntry(std::array<int32_t, kMaxMirrorDepth>& chain, int& depth, int32_t channel) : depth_(depth) {
    chain[static_cast<size_t>(depth_)] = channel;
    ++depth_;
  }
  ~ChainEntry() { --depth_; }
  ChainEntry(const ChainEntry&) = delete;
  ChainEntry& operator=(const ChainEntry&) = delete;

 private:
  int& depth_;
};

}  // namespace

bool MirrorEngine::InChain(int32_t channel) const {
  const auto begin = chain_.begin();
  return std::find(begin, begin + depth_, channel) != begin + depth_;
}

HostStatus MirrorEngine::Report(const RouteTable* table, HostPort& host, ActivityLamp& lamp,
                                int32_t channel, int32_t value) {
  lamp.Light();
  if (const HostStatus status = host.UserInteraction(); Failed(status)) {
    return status;
  }
  if (table == nullptr) {
    return kHostOk;
  }
  // A channel already mirrored further up this chain closes a loop; a chain this
  // deep is cut so it cannot exhaust the stack. Either way the report ends here.
  if (depth_ == kMaxMirrorDepth || InChain(channel)) {
    return kHostOk;
  }
  const ChainEntry entry(chain_, depth_, channel);

  const uint64_t version = table->version();
  const std::span<const int32_t> routes = table->RoutesFrom(channel);
  for (size_t position = 0; position < routes.size(); ++position) {
    // SetChannel re-enters Report for the target and may change the table, so
    // take what it needs from the route first.
    const RouteEntry& route = (*table)[routes[position]];
    const int32_t target = route.TargetChannel;
    const int32_t mirrored = ComputeMirrorValue(route, value);
    if (const HostStatus status = host.SetChannel(target, mirrored); Failed(status)) {
      return status;
    }
    if (table->version() != version) {
      // The span belongs to the old table; stop following it.
      return kHostOk;
    }
  }
  return kHostOk;
}

}  // namespace tandrel
