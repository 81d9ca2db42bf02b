// MirrorEngine: follows one reported channel change through the route table,
// guarding against loops and keeping the stack bounded on long chains.
#include "mirror/MirrorEngine.h"

#include <algorithm>

namespace tandrel {
namespace {

// Keeps a channel on the chain for exactly as long as its report runs, however
// that report ends.
class ChainEntry {
 public:
  ChainEntry(std::array<int32_t, kMaxNestedReports>& chain, int& depth, int32_t channel)
      : depth_(depth) {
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
  if (std::find(begin, begin + depth_, channel) != begin + depth_) return true;
  return !waitingChannels_.empty() && waitingChannels_.contains(channel);
}

void MirrorEngine::DropWaiting() {
  waiting_.clear();
  waitingChannels_.clear();
}

HostStatus MirrorEngine::Report(const RouteTable* table, HostPort& host, ActivityLamp& lamp,
                                int32_t channel, int32_t value) {
  lamp.Light();
  if (const HostStatus status = host.UserInteraction(); Failed(status)) {
    return status;
  }
  if (table == nullptr || InChain(channel)) {
    return kHostOk;
  }
  if (depth_ == kMaxNestedReports) {
    // The stack is as deep as it may get: the report below follows this one's
    // routes as soon as its SetChannel returns.
    waiting_.push_back({channel, value, 0, table->version()});
    waitingChannels_.insert(channel);
    return kHostOk;
  }
  const ChainEntry entry(chain_, depth_, channel);

  const uint64_t version = table->version();
  const std::span<const int32_t> routes = table->RoutesFrom(channel);
  for (size_t position = 0; position < routes.size(); ++position) {
    // SetChannel re-enters Report for the target and may change the table, so
    // take what it needs from the route first.
    const int32_t index = routes[position];
    const int32_t target = (*table)[index].TargetChannel;
    const int32_t mirrored = table->MirroredValue(index, value);
    HostStatus status = host.SetChannel(target, mirrored);
    if (!Failed(status) && !waiting_.empty()) status = FollowWaiting(*table, host);
    if (Failed(status)) {
      DropWaiting();
      return status;
    }
    if (table->version() != version) {
      // The span belongs to the old table; stop following it.
      DropWaiting();
      return kHostOk;
    }
  }
  return kHostOk;
}

HostStatus MirrorEngine::FollowWaiting(const RouteTable& table, HostPort& host) {
  // Depth first, as nesting would: the latest waiting report is followed
  // first, and a SetChannel from here may add one more (from its nested report).
  while (!waiting_.empty()) {
    Waiting& report = waiting_.back();
    if (table.version() != report.version) {
      DropWaiting();
      return kHostOk;
    }
    const std::span<const int32_t> routes = table.RoutesFrom(report.channel);
    if (report.next >= routes.size()) {
      waitingChannels_.erase(report.channel);
      waiting_.pop_back();
      continue;
    }
    const int32_t index = routes[report.next++];
    // The nested report may add to waiting_ and so move report.
    const HostStatus status =
        host.SetChannel(table[index].TargetChannel, table.MirroredValue(index, report.value));
    if (Failed(status)) return status;
  }
  return kHostOk;
}

}  // namespace tandrel
