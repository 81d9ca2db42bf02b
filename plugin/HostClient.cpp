// Late-bound calls from the plug-in to the host's service object.
#include "plugin/HostClient.h"

#include "com/Variant.h"
#include "win32/HResult.h"
#include "win32/WideText.h"

namespace tandrel::plugin {

using win32::ComPtr;

void HostClient::SetServices(IDispatch* services) {
  services_.Bind(services);
  stream_.Bind(nullptr);
}

HRESULT HostClient::FetchStream(ComPtr<IDispatch>& stream) {
  if (!services_.object()) return E_UNEXPECTED;  // Init has not handed over the service object
  TANDREL_RETURN_IF_FAILED(services_.GetObjectProperty(myStream_, stream.put()));
  // The same stream as last time keeps its ids; another one is looked up anew.
  stream_.Bind(stream.get());
  return S_OK;
}

HostStatus HostClient::ReadChannelCount(int32_t& count) {
  if (!services_.object()) return E_UNEXPECTED;
  com::Variant value;
  TANDREL_RETURN_IF_FAILED(services_.Get(L"ChannelMAXCHANNELS", value.get()));
  TANDREL_RETURN_IF_FAILED(VariantChangeType(value.get(), value.get(), 0, VT_I4));
  count = V_I4(value.get());
  return S_OK;
}

HRESULT HostClient::ReadProjectText(const wchar_t* name, std::wstring& text) {
  if (!services_.object()) return E_UNEXPECTED;
  ComPtr<IDispatch> project;
  TANDREL_RETURN_IF_FAILED(services_.GetObjectProperty(L"Project", project.put()));
  com::Variant value;
  TANDREL_RETURN_IF_FAILED(com::DispatchClient(project.get()).Get(name, value.get()));
  TANDREL_RETURN_IF_FAILED(VariantChangeType(value.get(), value.get(), 0, VT_BSTR));
  const BSTR bstr = V_BSTR(value.get());
  text.assign(bstr ? bstr : L"", bstr ? SysStringLen(bstr) : 0);
  return S_OK;
}

std::u16string HostClient::ProjectFolder() {
  std::wstring name, base;
  if (FAILED(ReadProjectText(L"name", name)) || FAILED(ReadProjectText(L"BaseFilename", base)) ||
      name.size() > base.size()) {
    return {};
  }
  const std::wstring folder = base.substr(0, base.size() - name.size());
  return std::u16string(win32::Utf16(folder));
}

HostStatus HostClient::ReadProjectFile(std::u16string& name, std::u16string& baseFilename) {
  std::wstring nameText, baseText;
  TANDREL_RETURN_IF_FAILED(ReadProjectText(L"name", nameText));
  TANDREL_RETURN_IF_FAILED(ReadProjectText(L"BaseFilename", baseText));
  name.assign(win32::Utf16(nameText));
  baseFilename.assign(win32::Utf16(baseText));
  return S_OK;
}

// Each call holds the stream it fetched until it returns: a report nested in
// the call may bind stream_ to another stream and let go of this one.
HostStatus HostClient::UserInteraction() {
  ComPtr<IDispatch> stream;
  TANDREL_RETURN_IF_FAILED(FetchStream(stream));
  return stream_.Call(userInteraction_, nullptr, 0, nullptr);
}

HostStatus HostClient::SetChannel(int32_t channel, int32_t value) {
  ComPtr<IDispatch> stream;
  TANDREL_RETURN_IF_FAILED(FetchStream(stream));
  // Channel and value go by reference, like the host declares them.
  LONG channelArg = channel;
  LONG valueArg = value;
  return stream_.Call(
      setChannel_,
      {com::Int32Reference(channelArg), com::Int32Reference(valueArg), com::FlagArgument(true)},
      nullptr);
}

}  // namespace tandrel::plugin
