// Late-bound calls from the plug-in to the host's service object.
#include "HostClient.h"

#include "HResult.h"
#include "LateBound.h"
#include "Variant.h"

namespace tandrel::plugin {

using win32::ComPtr;

HRESULT HostClient::CachedMember::Resolve(IDispatch* target) {
  if (!target) return E_POINTER;
  if (object.get() == target) return S_OK;
  DISPID found = DISPID_UNKNOWN;
  TANDREL_RETURN_IF_FAILED(com::GetDispId(target, name, &found));
  object = ComPtr<IDispatch>(target);
  id = found;
  return S_OK;
}

void HostClient::CachedMember::Reset() {
  object.reset();
  id = DISPID_UNKNOWN;
}

void HostClient::SetServices(IDispatch* services) {
  // Taken before the old one goes: releasing it may call back into the plug-in.
  ComPtr<IDispatch> replaced = std::exchange(services_, ComPtr<IDispatch>(services));
  for (CachedMember* member : {&myStream_, &channelCount_, &userInteraction_, &setChannel_}) {
    member->Reset();
  }
}

HRESULT HostClient::ReadServicesProperty(CachedMember& member, VARIANT* result) {
  if (!services_) return E_UNEXPECTED;  // Init has not handed over the service object
  TANDREL_RETURN_IF_FAILED(member.Resolve(services_.get()));
  return com::InvokeDispId(services_.get(), member.id, DISPATCH_PROPERTYGET, nullptr, 0, result);
}

HRESULT HostClient::FetchStream(ComPtr<IDispatch>& stream) {
  // A plain VARIANT whose object reference is taken over as it is: this runs
  // on every report, so no wrapper, no extra AddRef/Release or VariantClear.
  VARIANT value;
  V_VT(&value) = VT_EMPTY;
  const HRESULT hr = ReadServicesProperty(myStream_, &value);
  if (SUCCEEDED(hr) && V_VT(&value) == VT_DISPATCH && V_DISPATCH(&value)) {
    stream = ComPtr<IDispatch>::Attach(V_DISPATCH(&value));
    return S_OK;
  }
  VariantClear(&value);
  return FAILED(hr) ? hr : E_NOINTERFACE;
}

HostStatus HostClient::ReadChannelCount(int32_t& count) {
  com::Variant value;
  TANDREL_RETURN_IF_FAILED(ReadServicesProperty(channelCount_, value.get()));
  TANDREL_RETURN_IF_FAILED(VariantChangeType(value.get(), value.get(), 0, VT_I4));
  count = V_I4(value.get());
  return S_OK;
}

HRESULT HostClient::ReadProjectText(const wchar_t* name, std::wstring& text) {
  if (!services_) return E_UNEXPECTED;
  ComPtr<IDispatch> project;
  TANDREL_RETURN_IF_FAILED(com::GetObjectProperty(services_.get(), L"Project", project.put()));
  com::Variant value;
  TANDREL_RETURN_IF_FAILED(com::GetProperty(project.get(), name, value.get()));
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
  return std::u16string(reinterpret_cast<const char16_t*>(folder.data()), folder.size());
}

HostStatus HostClient::ReadProjectFile(std::u16string& name, std::u16string& baseFilename) {
  std::wstring nameText, baseText;
  TANDREL_RETURN_IF_FAILED(ReadProjectText(L"name", nameText));
  TANDREL_RETURN_IF_FAILED(ReadProjectText(L"BaseFilename", baseText));
  name.assign(reinterpret_cast<const char16_t*>(nameText.data()), nameText.size());
  baseFilename.assign(reinterpret_cast<const char16_t*>(baseText.data()), baseText.size());
  return S_OK;
}

HostStatus HostClient::UserInteraction() {
  ComPtr<IDispatch> stream;
  TANDREL_RETURN_IF_FAILED(FetchStream(stream));
  TANDREL_RETURN_IF_FAILED(userInteraction_.Resolve(stream.get()));
  return com::InvokeDispId(stream.get(), userInteraction_.id, DISPATCH_METHOD, nullptr, 0,
                           nullptr);
}

HostStatus HostClient::SetChannel(int32_t channel, int32_t value) {
  ComPtr<IDispatch> stream;
  TANDREL_RETURN_IF_FAILED(FetchStream(stream));
  TANDREL_RETURN_IF_FAILED(setChannel_.Resolve(stream.get()));
  // Channel and value go by reference, like the host declares them.
  LONG channelArg = channel;
  LONG valueArg = value;
  VARIANT args[3];
  V_VT(&args[0]) = VT_I4 | VT_BYREF;
  V_I4REF(&args[0]) = &channelArg;
  V_VT(&args[1]) = VT_I4 | VT_BYREF;
  V_I4REF(&args[1]) = &valueArg;
  V_VT(&args[2]) = VT_BOOL;
  V_BOOL(&args[2]) = VARIANT_TRUE;
  return com::InvokeDispId(stream.get(), setChannel_.id, DISPATCH_METHOD, args, 3, nullptr);
}

}  // namespace tandrel::plugin
