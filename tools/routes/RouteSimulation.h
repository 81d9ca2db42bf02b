// The in-memory host of `tandrel-routes simulate`: reports channel changes
// to the plug-in's own MirrorEngine and, like the real host, reports every
// SetChannel back to the engine from within the call. Records each call,
// nested ones one level deeper, and the value of every channel.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "mirror/HostPort.h"
#include "mirror/Limits.h"
#include "mirror/MirrorEngine.h"
#include "mirror/RouteTable.h"

namespace tandrel::routes {

// A report the user asks for: channel changed to value.
struct ChannelChange {
  int32_t channel = 0;
  int32_t value = 0;
};

struct SimulationLimits {
  // Host calls one report may make before the host fails the next ones: the
  // engine follows every way through the routes, and routes that fan out and
  // join again (diamonds) double the ways at every step.
  int64_t callsPerReport = 100000;
  // How deep the host nests reports back before it refuses (the engine stops
  // long before; this only guards the stack against any engine).
  int32_t nesting = 1024;
};

// The status the host answers with once a report has used up its calls or
// nests too deep (any negative status ends the engine's report).
inline constexpr HostStatus kHostRefused = -1;

class SimulatedHost final : public HostPort, public ActivityLamp {
 public:
  struct Call {
    int32_t depth = 0;  // 0 for the user's report
    std::string text;
  };

  SimulatedHost(const RouteTable& table, int32_t maxChannels, SimulationLimits limits = {});

  // The user's report: the host stores the value and reports the change to
  // the engine. Returns the engine's status.
  HostStatus Report(ChannelChange change);

  HostStatus UserInteraction() override;
  HostStatus SetChannel(int32_t channel, int32_t value) override;
  void Light() override { ++lamp_; }

  // The calls of the reports so far, in order; Take empties the record.
  std::vector<Call> TakeCalls();
  // Channels whose value is not 0 any more (every channel starts at 0), by channel.
  std::map<int32_t, int32_t> ChangedChannels() const;
  int64_t LampLit() const { return lamp_; }

 private:
  bool InRange(int32_t channel) const {
    return channel >= kFirstChannel && channel <= maxChannels_;
  }
  HostStatus ReportToEngine(int32_t channel, int32_t value);
  // Counts a call against the report's limit; false (noted once) beyond it.
  bool Spend(const std::string& call);
  // " [rule 128 -> curve square 64 -> limits 70..200: 70]" when the value
  // sent to channel came through a route's curve or limits; else "".
  std::string ShapeNote(int32_t channel, int32_t value) const;
  void Add(std::string text) { calls_.push_back(Call{depth_, std::move(text)}); }

  const RouteTable& table_;
  int32_t maxChannels_;
  SimulationLimits limits_;
  MirrorEngine engine_;
  std::map<int32_t, int32_t> values_;  // channels set so far
  std::vector<Call> calls_;
  int32_t depth_ = 0;
  int64_t callsThisReport_ = 0;
  bool budgetNoted_ = false;
  int64_t lamp_ = 0;
  // The reports the engine is working on, innermost last.
  std::vector<ChannelChange> reports_;
};

// Runs the changes one after another through a fresh host and engine and
// returns the printout: each report's calls indented by nesting (two spaces a
// level; past 160 levels marked "[depth N]" instead), then every channel that
// changed with its final value.
std::string Simulate(const RouteTable& table, int32_t maxChannels,
                     const std::vector<ChannelChange>& changes, SimulationLimits limits = {});

}  // namespace tandrel::routes
