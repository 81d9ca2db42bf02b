// The plug-in's ways to the host: the two stream services the mirror engine
// and test mode need (HostPort), what the windows read (HostInfo), and the
// activity lamp the engine lights. The plug-in implements the host ones with
// late-bound calls on the host's service object; tests use recording fakes.
#pragma once

#include <cstdint>
#include <string>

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

class HostInfo {
 public:
  virtual ~HostInfo() = default;
  // ChannelMAXCHANNELS: channels are numbered 1 to this count.
  virtual HostStatus ReadChannelCount(int32_t& count) = 0;
  // The host project's folder, where the route file dialogs start; empty when
  // the host has no project or it cannot be read.
  virtual std::u16string ProjectFolder() = 0;
  // The host project's Project.name and Project.BaseFilename, read afresh.
  virtual HostStatus ReadProjectFile(std::u16string& name, std::u16string& baseFilename) = 0;
};

class ActivityLamp {
 public:
  virtual ~ActivityLamp() = default;
  // Shows that a report reached the engine; goes dark again on its own.
  virtual void Light() = 0;
};

}  // namespace tandrel
