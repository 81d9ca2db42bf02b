// HostServices: the service object the stand-in host hands to a plug-in's
// Init (Dispatch()), with the C++ controls a test or the host program needs:
// project and channel count, the channel table, the call log, failure
// injection and host-originated channel reports. See ServiceObjects.h for
// what the plug-in can call.
#pragma once

#include <memory>
#include <string>

#include "host/standin/HostState.h"
#include "win32/ComPtr.h"

namespace tandrel::host {

class ServicesDispatch;

class HostServices {
 public:
  // Throws std::bad_alloc when the service objects cannot be made.
  HostServices();
  ~HostServices();
  HostServices(const HostServices&) = delete;
  HostServices& operator=(const HostServices&) = delete;

  // The root service object, owned by this; AddRef to keep it.
  IDispatch* Dispatch() const;

  CallLog& Log() { return state_->Log(); }
  const CallLog& Log() const { return state_->Log(); }

  // Sets project.name and project.BaseFilename = folder + name.
  void SetProject(const std::wstring& folder, const std::wstring& name);
  void SetProjectName(const std::wstring& name) { state_->projectName = name; }
  void SetProjectBase(const std::wstring& base) { state_->projectBase = base; }
  const std::wstring& ProjectName() const { return state_->projectName; }
  const std::wstring& ProjectBase() const { return state_->projectBase; }

  // ChannelMAXCHANNELS, 512 unless set; the channel table follows it.
  void SetMaxChannels(long count) { state_->SetMaxChannels(count); }
  long MaxChannels() const { return state_->MaxChannels(); }
  // The value last stored for channel (0 outside 1..MaxChannels).
  long ChannelValue(long channel) const { return state_->ChannelValue(channel); }

  // Makes member fail with hr: a bare name ("SetChannel", "MyStream") or
  // object.member ("MyStream.SetChannel"). hr == S_OK removes the failure.
  void FailMember(const std::wstring& member, HRESULT hr) { state_->FailMember(member, hr); }
  void ClearFailures() { state_->ClearFailures(); }
  void SetFailureStyle(FailureStyle style) { state_->failureStyle = style; }

  // Whether MyStream hands out a new stream object for every read (off: the
  // same one each time).
  void SetFreshStreams(bool fresh) { state_->freshStreams = fresh; }
  // How often a caller asked GetIDsOfNames of the objects named object: ""
  // (the root service object), "Project" or "MyStream".
  int NameLookups(const std::wstring& object) const { return state_->NameLookups(object); }

  // The plug-in that channel changes are reported to; not owned, so detach
  // (null) before releasing it.
  void AttachPlugin(IDMXCPlugin* plugin) { state_->AttachPlugin(plugin); }

  // A host-originated change: logs "report CH = VAL", stores the value and
  // calls the plug-in's MessageHandle(15, CH, VAL). Channels outside
  // 1..MaxChannels fail with E_INVALIDARG. result gets MessageHandle's answer.
  HRESULT Report(long channel, long value, long* result);
  // How deep reports to the plug-in have nested at most so far.
  int DeepestReport() const { return state_->DeepestReport(); }

 private:
  std::shared_ptr<HostState> state_;
  win32::ComPtr<ServicesDispatch> root_;
};

}  // namespace tandrel::host
