// The plug-in's side of the host's service object: the counted reference that
// Init stores (HostServices) and the late-bound calls the plug-in makes on it.
// Every call can fail; failures come back as HRESULTs.
#pragma once

#include <oaidl.h>

#include <string>

#include "ComPtr.h"
#include "HostPort.h"

namespace tandrel::host {

// HostServices: replaced by each Init, kept until the library is unloaded.
void SetHostServices(IDispatch* services);
IDispatch* HostServices();
void ReleaseHostServices();

// ChannelMAXCHANNELS, as a 32-bit integer.
HRESULT ReadChannelCount(int32_t* count);

// Project.name, then Project.BaseFilename (Project fetched afresh).
HRESULT ReadProject(std::wstring& name, std::wstring& baseFilename);

// The mirror engine's host port: MyStream.UserInteraction() and
// MyStream.SetChannel(channel, value, True). MyStream is fetched afresh for
// every call; member ids are looked up once per object.
class StreamPort final : public HostPort {
 public:
  HostStatus UserInteraction() override;
  HostStatus SetChannel(int32_t channel, int32_t value) override;
};

}  // namespace tandrel::host
