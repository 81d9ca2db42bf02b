// HostClient: the plug-in's side of the host's service object. It keeps the
// counted reference that Init hands over and makes the late-bound calls the
// plug-in needs on it: the engine's and test mode's stream calls (HostPort)
// and what the windows read (HostInfo). Member ids are looked up once per
// object and kept with a reference to that object. Every call can fail;
// failures come back as HRESULTs.
#pragma once

#include <oaidl.h>

#include <string>

#include "ComPtr.h"
#include "HostPort.h"

namespace tandrel::plugin {

class HostClient final : public HostPort, public HostInfo {
 public:
  HostClient() = default;
  HostClient(const HostClient&) = delete;
  HostClient& operator=(const HostClient&) = delete;

  // Replaces the service object (Init) and drops everything looked up on the
  // one before; null lets go of it.
  void SetServices(IDispatch* services);
  bool HasServices() const { return static_cast<bool>(services_); }

  // HostPort: MyStream.UserInteraction() and MyStream.SetChannel(channel,
  // value, True), MyStream fetched afresh for every call.
  HostStatus UserInteraction() override;
  HostStatus SetChannel(int32_t channel, int32_t value) override;

  // HostInfo: ChannelMAXCHANNELS as a 32-bit integer; the project's folder,
  // Project.BaseFilename without as many characters at its end as
  // Project.name has (Project fetched afresh for each).
  HostStatus ReadChannelCount(int32_t& count) override;
  std::u16string ProjectFolder() override;
  HostStatus ReadProjectFile(std::u16string& name, std::u16string& baseFilename) override;

 private:
  // A member id looked up on one object. Holding a reference to the object
  // keeps its address from being reused by another object while cached.
  struct CachedMember {
    explicit CachedMember(const wchar_t* memberName) : name(memberName) {}
    HRESULT Resolve(IDispatch* target);
    void Reset();

    const wchar_t* name;
    win32::ComPtr<IDispatch> object;
    DISPID id = DISPID_UNKNOWN;
  };

  HRESULT ReadServicesProperty(CachedMember& member, VARIANT* result);
  HRESULT FetchStream(win32::ComPtr<IDispatch>& stream);
  // One text property of Project, fetched afresh.
  HRESULT ReadProjectText(const wchar_t* name, std::wstring& text);

  win32::ComPtr<IDispatch> services_;
  CachedMember myStream_{L"MyStream"};
  CachedMember channelCount_{L"ChannelMAXCHANNELS"};
  CachedMember userInteraction_{L"UserInteraction"};
  CachedMember setChannel_{L"SetChannel"};
};

}  // namespace tandrel::plugin
