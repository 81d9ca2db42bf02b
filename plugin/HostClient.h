// HostClient: the plug-in's side of the host's service object. It keeps the
// counted reference that Init hands over and makes the late-bound calls the
// plug-in needs on it (com::DispatchClient): the engine's and test mode's
// stream calls (HostPort) and what the windows read (HostInfo). Member ids are
// looked up once per object: the service object's once, the stream's again
// whenever the host hands out another stream object. Every call can fail;
// failures come back as HRESULTs.
#pragma once

#include <oaidl.h>

#include <string>

#include "com/DispatchClient.h"
#include "mirror/HostPort.h"

namespace tandrel::plugin {

class HostClient final : public HostPort, public HostInfo {
 public:
  HostClient() = default;
  HostClient(const HostClient&) = delete;
  HostClient& operator=(const HostClient&) = delete;

  // Replaces the service object (Init) and drops everything looked up on the
  // one before; null lets go of it.
  void SetServices(IDispatch* services);
  bool HasServices() const { return services_.object() != nullptr; }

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
  // MyStream, fetched afresh, with the stream client bound to it.
  HRESULT FetchStream(win32::ComPtr<IDispatch>& stream);
  // One text property of Project, fetched afresh.
  HRESULT ReadProjectText(const wchar_t* name, std::wstring& text);

  com::DispatchClient services_;
  // The stream object last handed out and the ids looked up on it.
  com::DispatchClient stream_;
  // The members called on every report.
  com::DispatchClient::Member myStream_{L"MyStream"};
  com::DispatchClient::Member userInteraction_{L"UserInteraction"};
  com::DispatchClient::Member setChannel_{L"SetChannel"};
};

}  // namespace tandrel::plugin
