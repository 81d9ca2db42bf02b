// FakePlugin: a small DMXControl plug-in for the stand-in host tests. It
// talks to the host as a mirroring plug-in does: at Init it reads
// ChannelMAXCHANNELS, the project and MyStream; on MessageHandle(15, ch, v)
// it mirrors v to the channels listed for ch through MyStream.SetChannel
// (arguments by reference, as a VB plug-in passes them); its module
// description comes from DMXCTypeLib.ModuleDescription with a FakeTool.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "DMXCTypeLib.h"
#include "com/ComObject.h"
#include "com/DispatchClient.h"
#include "com/DualDispatch.h"
#include "tests/wine/host/FakeTool.h"
#include "win32/ComPtr.h"

namespace tandrel::testing {

class FakePlugin final : public com::ComObject<FakePlugin, com::DualDispatch<IDMXCPlugin>,
                                               com::DualDispatch<IDMXCModule>> {
 public:
  struct Message {
    long message, arg1, arg2;
  };

  FakePlugin() = default;
  ~FakePlugin() override;

  // Mirrors changes of channel `from` to channel `to`.
  void Mirror(long from, long to) { mirrors_.emplace(from, to); }
  // Runs inside MessageHandle before the mirroring; its failure is returned.
  std::function<HRESULT(const Message&)> onMessage;

  const std::vector<Message>& Messages() const { return messages_; }
  long MaxChannels() const { return maxChannels_; }
  const std::wstring& ProjectName() const { return projectName_; }
  VARTYPE HostInfoType() const { return hostInfoType_; }
  bool HasServices() const { return static_cast<bool>(services_); }
  FakeTool* Tool() const { return tool_.get(); }

  // IDMXCPlugin
  STDMETHODIMP Disable(VARIANT_BOOL* result) override;
  STDMETHODIMP Enable(VARIANT_BOOL* result) override;
  STDMETHODIMP Configure(VARIANT_BOOL* result) override;
  STDMETHODIMP Init(VARIANT* hostInfo, VARIANT* hostVersion, IDispatch** services,
                    VARIANT_BOOL* result) override;
  STDMETHODIMP MessageHandle(LONG* message, LONG* arg1, LONG* arg2, LONG* result) override;
  STDMETHODIMP get_PluginName(BSTR* name) override;
  STDMETHODIMP Term(VARIANT_BOOL* result) override;

  // IDMXCModule
  STDMETHODIMP get_ModuleInfo(IModuleDescription** info) override;

 private:
  HRESULT Describe();
  HRESULT SetChannel(long channel, long value);

  std::multimap<long, long> mirrors_;
  std::vector<Message> messages_;
  win32::ComPtr<IDispatch> services_;
  com::DispatchClient stream_;
  long maxChannels_ = 0;
  std::wstring projectName_;
  VARTYPE hostInfoType_ = VT_NULL;
  win32::ComPtr<IModuleDescription> description_;
  win32::ComPtr<FakeTool> tool_;
};

}  // namespace tandrel::testing
