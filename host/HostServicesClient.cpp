// Late-bound calls from the plug-in to the host's service object.
#include "HostServicesClient.h"

#include "HResult.h"
#include "LateBound.h"
#include "Variant.h"

namespace tandrel::host {
namespace {

using com::ComPtr;

// A member id looked up on one object. Holding a reference to the object
// keeps its address from being reused by another object while cached.
struct CachedMember {
  explicit CachedMember(const wchar_t* memberName) : name(memberName) {}

  const wchar_t* name;
  ComPtr<IDispatch> object;
  DISPID id = DISPID_UNKNOWN;

  HRESULT Resolve(IDispatch* target) {
    if (!target) return E_POINTER;
    if (object.get() == target) return S_OK;
    DISPID found = DISPID_UNKNOWN;
    TANDREL_RETURN_IF_FAILED(com::GetDispId(target, name, &found));
    object = ComPtr<IDispatch>(target);
    id = found;
    return S_OK;
  }
  void Reset() {
    object.reset();
    id = DISPID_UNKNOWN;
  }
};

ComPtr<IDispatch> g_services;
CachedMember g_myStream(L"MyStream");
CachedMember g_channelCount(L"ChannelMAXCHANNELS");
CachedMember g_userInteraction(L"UserInteraction");
CachedMember g_setChannel(L"SetChannel");

HRESULT ReadServicesProperty(CachedMember& member, VARIANT* result) {
  if (!g_services) return E_UNEXPECTED;  // Init has not handed over the service object
  TANDREL_RETURN_IF_FAILED(member.Resolve(g_services.get()));
  return com::InvokeDispId(g_services.get(), member.id, DISPATCH_PROPERTYGET, nullptr, 0, result);
}

HRESULT FetchStream(ComPtr<IDispatch>& stream) {
  // A plain VARIANT whose object reference is taken over as it is: this runs
  // on every report, so no wrapper, no extra AddRef/Release or VariantClear.
  VARIANT value;
  V_VT(&value) = VT_EMPTY;
  const HRESULT hr = ReadServicesProperty(g_myStream, &value);
  if (SUCCEEDED(hr) && V_VT(&value) == VT_DISPATCH && V_DISPATCH(&value)) {
    stream = ComPtr<IDispatch>::Attach(V_DISPATCH(&value));
    return S_OK;
  }
  VariantClear(&value);
  return FAILED(hr) ? hr : E_NOINTERFACE;
}

}  // namespace

void SetHostServices(IDispatch* services) {
  g_services = ComPtr<IDispatch>(services);
  g_myStream.Reset();
  g_channelCount.Reset();
}

IDispatch* HostServices() { return g_services.get(); }

void ReleaseHostServices() {
  SetHostServices(nullptr);
  g_userInteraction.Reset();
  g_setChannel.Reset();
}

HRESULT ReadChannelCount(int32_t* count) {
  TANDREL_RETURN_IF_NULL(count, E_POINTER);
  com::Variant value;
  TANDREL_RETURN_IF_FAILED(ReadServicesProperty(g_channelCount, value.get()));
  TANDREL_RETURN_IF_FAILED(VariantChangeType(value.get(), value.get(), 0, VT_I4));
  *count = V_I4(value.get());
  return S_OK;
}

namespace {

HRESULT ReadText(IDispatch* object, const wchar_t* name, std::wstring& text) {
  com::Variant value;
  TANDREL_RETURN_IF_FAILED(com::GetProperty(object, name, value.get()));
  TANDREL_RETURN_IF_FAILED(VariantChangeType(value.get(), value.get(), 0, VT_BSTR));
  const BSTR bstr = V_BSTR(value.get());
  text.assign(bstr ? bstr : L"", bstr ? SysStringLen(bstr) : 0);
  return S_OK;
}

}  // namespace

HRESULT ReadProject(std::wstring& name, std::wstring& baseFilename) {
  if (!g_services) return E_UNEXPECTED;
  ComPtr<IDispatch> project;
  TANDREL_RETURN_IF_FAILED(com::GetObjectProperty(g_services.get(), L"Project", project.put()));
  TANDREL_RETURN_IF_FAILED(ReadText(project.get(), L"name", name));
  return ReadText(project.get(), L"BaseFilename", baseFilename);
}

HostStatus StreamPort::UserInteraction() {
  ComPtr<IDispatch> stream;
  TANDREL_RETURN_IF_FAILED(FetchStream(stream));
  TANDREL_RETURN_IF_FAILED(g_userInteraction.Resolve(stream.get()));
  return com::InvokeDispId(stream.get(), g_userInteraction.id, DISPATCH_METHOD, nullptr, 0,
                           nullptr);
}

HostStatus StreamPort::SetChannel(int32_t channel, int32_t value) {
  ComPtr<IDispatch> stream;
  TANDREL_RETURN_IF_FAILED(FetchStream(stream));
  TANDREL_RETURN_IF_FAILED(g_setChannel.Resolve(stream.get()));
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
  return com::InvokeDispId(stream.get(), g_setChannel.id, DISPATCH_METHOD, args, 3, nullptr);
}

}  // namespace tandrel::host
