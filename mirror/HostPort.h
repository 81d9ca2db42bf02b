// The two host services the mirror engine needs, and the activity lamp it lights.
// The COM shell implements HostPort with late-bound calls on the host's stream
// object; tests use a recording fake.
#pragma once

#include <cstdint>

namespace tandrel {

// 0 is success; any negative value is a failure code that goes back to the host
// unchanged (the COM shell uses HRESULTs).
using HostStatus = int32_t;
inline constexpr HostStatus kHostOk = 0;

inline constexpr bool Failed(HostStatus status) { return status < 0; }

class HostPort {
 public:
  virtual ~HostPort() = default;
  // MyStream.UserInteraction(): once before each group of SetChannel calls.
  virtual HostStatus UserInteraction() = 0;
  // MyStream.SetChannel(channel, value, True). The host reports the change back
  // as message 15 from within this call.
  virtual HostStatus SetChannel(int32_t channel, int32_t value) = 0;
};

class ActivityLamp {
 public:
  virtual ~ActivityLamp() = default;
  // Shows that a report reached the engine; goes dark again on its own.
  virtual void Light() = 0;
};

}  // namespace tandrel
