// The in-memory host: values by channel, every SetChannel reported back to
// the engine from within the call, every call written down.
#include "tools/routes/RouteSimulation.h"

#include <algorithm>
#include <utility>

#include "mirror/MirrorRule.h"
#include "mirror/RouteShape.h"

namespace tandrel::routes {
namespace {

constexpr int kIndentPerLevel = 2;
// Deeper calls are not indented further but marked with their depth, so
// that no printout grows with the square of a chain's length.
constexpr int32_t kMaxIndentDepth = 160;

std::string Pair(int32_t channel, int32_t value) {
  return std::to_string(channel) + ", " + std::to_string(value);
}

}  // namespace

SimulatedHost::SimulatedHost(const RouteTable& table, int32_t maxChannels, SimulationLimits limits)
    : table_(table), maxChannels_(maxChannels), limits_(limits) {}

HostStatus SimulatedHost::Report(ChannelChange change) {
  callsThisReport_ = 0;
  budgetNoted_ = false;
  Add("report " + std::to_string(change.channel) + " = " + std::to_string(change.value));
  if (!InRange(change.channel)) {
    Add("channel outside 1.." + std::to_string(maxChannels_) + ": the host reports nothing");
    return kHostOk;
  }
  values_[change.channel] = change.value;
  return ReportToEngine(change.channel, change.value);
}

HostStatus SimulatedHost::ReportToEngine(int32_t channel, int32_t value) {
  const int64_t before = callsThisReport_;
  ++depth_;
  reports_.push_back({channel, value});
  const HostStatus status = engine_.Report(&table_, *this, *this, channel, value);
  reports_.pop_back();
  --depth_;
  // Routes from the channel the engine did not follow from within the report:
  // it ends loops this way, and leaves the routes of a report nested as deep
  // as it lets reports nest to the report below.
  if (depth_ > 0 && !table_.RoutesFrom(channel).empty() && callsThisReport_ == before + 1 &&
      !Failed(status)) {
    ++depth_;
    Add("(the engine follows no route from " + std::to_string(channel) + " within this report)");
    --depth_;
  }
  return status;
}

bool SimulatedHost::Spend(const std::string& call) {
  if (++callsThisReport_ <= limits_.callsPerReport) {
    return true;
  }
  if (!budgetNoted_) {
    budgetNoted_ = true;
    Add(call + " refused: this report made " + std::to_string(limits_.callsPerReport) +
        " host calls already; the host ends it");
  }
  return false;
}

HostStatus SimulatedHost::UserInteraction() {
  const std::string call = "UserInteraction()";
  if (!Spend(call)) {
    return kHostRefused;
  }
  Add(call);
  return kHostOk;
}

HostStatus SimulatedHost::SetChannel(int32_t channel, int32_t value) {
  const std::string call = "SetChannel(" + Pair(channel, value) + ")";
  if (!Spend(call)) {
    return kHostRefused;
  }
  Add(call + ShapeNote(channel, value));
  ++depth_;
  HostStatus status = kHostOk;
  if (!InRange(channel)) {
    Add("channel outside 1.." + std::to_string(maxChannels_) + ": ignored, nothing reported back");
  } else if (depth_ / 2 >= limits_.nesting) {
    Add("not reported back: reports nested " + std::to_string(limits_.nesting) + " deep");
    status = kHostRefused;
  } else {
    values_[channel] = value;
    Add("report " + std::to_string(channel) + " = " + std::to_string(value));
    status = ReportToEngine(channel, value);
  }
  --depth_;
  return status;
}

std::string SimulatedHost::ShapeNote(int32_t channel, int32_t value) const {
  if (reports_.empty()) return {};
  const ChannelChange& report = reports_.back();
  for (const int32_t index : table_.RoutesFrom(report.channel)) {
    const RouteEntry& route = table_[index];
    if (route.TargetChannel != channel || !HasShape(route) ||
        table_.MirroredValue(index, report.value) != value) {
      continue;
    }
    const int32_t rule = ComputeMirrorValue(route, report.value);
    std::string note = "  [rule " + std::to_string(rule);
    if (route.Extras.Curve.kind != CurveKind::Linear) {
      note += " -> curve " + FormatCurveText(route.Extras.Curve) + " " +
              std::to_string(CurveValue(route.Extras.Curve, rule));
    }
    if (route.Extras.Low != kLowestLimit || route.Extras.High != kHighestLimit) {
      note += " -> limits " + std::to_string(route.Extras.Low) + ".." +
              std::to_string(route.Extras.High);
    }
    return note + ": " + std::to_string(value) + "]";
  }
  return {};
}

std::vector<SimulatedHost::Call> SimulatedHost::TakeCalls() { return std::exchange(calls_, {}); }

std::map<int32_t, int32_t> SimulatedHost::ChangedChannels() const {
  std::map<int32_t, int32_t> changed;
  for (const auto& [channel, value] : values_) {
    if (value != 0) {
      changed.emplace(channel, value);
    }
  }
  return changed;
}

std::string Simulate(const RouteTable& table, int32_t maxChannels,
                     const std::vector<ChannelChange>& changes, SimulationLimits limits) {
  SimulatedHost host(table, maxChannels, limits);
  std::string out;
  for (const ChannelChange& change : changes) {
    const HostStatus status = host.Report(change);
    for (const SimulatedHost::Call& call : host.TakeCalls()) {
      out.append(static_cast<size_t>(std::min(call.depth, kMaxIndentDepth) * kIndentPerLevel), ' ');
      if (call.depth > kMaxIndentDepth) {
        out.append("[depth ").append(std::to_string(call.depth)).append("] ");
      }
      out.append(call.text).push_back('\n');
    }
    if (Failed(status)) {
      out.append("the report ended early: the host refused a call\n");
    }
  }
  const std::map<int32_t, int32_t> changed = host.ChangedChannels();
  if (changed.empty()) {
    out.append("no channel changed\n");
  } else {
    out.append("channels changed (all started at 0):\n");
    for (const auto& [channel, value] : changed) {
      out.append(std::string(kIndentPerLevel, ' '))
          .append(std::to_string(channel))
          .append(" = ")
          .append(std::to_string(value))
          .push_back('\n');
    }
  }
  return out;
}

}  // namespace tandrel::routes
