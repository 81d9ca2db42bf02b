// The fake plug-in of the stand-in host tests.
#include "tests/wine/host/FakePlugin.h"

#include "com/DispatchClient.h"
#include "com/Variant.h"
#include "win32/HResult.h"

namespace tandrel::testing {
namespace {

HRESULT ReturnTrue(VARIANT_BOOL* result) {
  if (!result) return E_POINTER;
  *result = VARIANT_TRUE;
  return S_OK;
}

}  // namespace

FakePlugin::~FakePlugin() {
  if (tool_) tool_->Close();
}

STDMETHODIMP FakePlugin::Disable(VARIANT_BOOL* result) { return ReturnTrue(result); }
STDMETHODIMP FakePlugin::Enable(VARIANT_BOOL* result) { return ReturnTrue(result); }
STDMETHODIMP FakePlugin::Configure(VARIANT_BOOL* result) { return ReturnTrue(result); }

STDMETHODIMP FakePlugin::Init(VARIANT* hostInfo, VARIANT*, IDispatch** services,
                              VARIANT_BOOL* result) {
  if (!services || !*services || !result) return E_POINTER;
  *result = VARIANT_FALSE;
  return win32::Guard([&]() -> HRESULT {
    hostInfoType_ = hostInfo ? V_VT(hostInfo) : static_cast<VARTYPE>(VT_NULL);
    services_ = win32::ComPtr<IDispatch>(*services);
    com::DispatchClient host(services_.get());
    com::Variant count;
    TANDREL_RETURN_IF_FAILED(host.Get(L"ChannelMAXCHANNELS", count.get()));
    maxChannels_ = V_VT(count.get()) == VT_I4 ? V_I4(count.get()) : -1;
    win32::ComPtr<IDispatch> project;
    TANDREL_RETURN_IF_FAILED(host.GetObjectProperty(L"Project", project.put()));
    com::Variant name;
    TANDREL_RETURN_IF_FAILED(com::DispatchClient(project.get()).Get(L"name", name.get()));
    projectName_ = V_VT(name.get()) == VT_BSTR ? V_BSTR(name.get()) : L"?";
    win32::ComPtr<IDispatch> stream;
    TANDREL_RETURN_IF_FAILED(host.GetObjectProperty(L"MyStream", stream.put()));
    stream_.Bind(stream.get());
    DISPID unused = 0;
    TANDREL_RETURN_IF_FAILED(stream_.Id(L"SetChannel", &unused));
    *result = VARIANT_TRUE;
    return S_OK;
  });
}

HRESULT FakePlugin::SetChannel(long channel, long value) {
  if (!stream_.object()) return E_UNEXPECTED;
  LONG ch = channel, v = value;
  VARIANT args[3];
  V_VT(&args[0]) = VT_I4 | VT_BYREF;
  V_I4REF(&args[0]) = &ch;
  V_VT(&args[1]) = VT_I4 | VT_BYREF;
  V_I4REF(&args[1]) = &v;
  V_VT(&args[2]) = VT_BOOL;
  V_BOOL(&args[2]) = VARIANT_TRUE;
  return stream_.Call(L"SetChannel", args, 3, nullptr);
}

STDMETHODIMP FakePlugin::MessageHandle(LONG* message, LONG* arg1, LONG* arg2, LONG* result) {
  if (!message || !arg1 || !arg2 || !result) return E_POINTER;
  *result = 0;
  return win32::Guard([&]() -> HRESULT {
    const Message m{*message, *arg1, *arg2};
    messages_.push_back(m);
    if (onMessage) TANDREL_RETURN_IF_FAILED(onMessage(m));
    if (m.message != 15) return S_OK;
    const auto [first, last] = mirrors_.equal_range(m.arg1);
    for (auto it = first; it != last; ++it)
      TANDREL_RETURN_IF_FAILED(SetChannel(it->second, m.arg2));
    return S_OK;
  });
}

STDMETHODIMP FakePlugin::get_PluginName(BSTR* name) {
  if (!name) return E_POINTER;
  *name = SysAllocString(L"Fake plug-in");
  return *name ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP FakePlugin::Term(VARIANT_BOOL* result) {
  stream_.Bind(nullptr);
  services_.reset();
  if (tool_) tool_->Close();
  return ReturnTrue(result);
}

HRESULT FakePlugin::Describe() {
  CLSID clsid;
  TANDREL_RETURN_IF_FAILED(CLSIDFromProgID(L"DMXCTypeLib.ModuleDescription", &clsid));
  win32::ComPtr<IModuleDescription> d;
  TANDREL_RETURN_IF_FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER,
                                            __uuidof(IModuleDescription), d.put_void()));
  com::Bstr id(L"{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}"), name(L"Fake"),
      full(L"Fake mirroring plug-in"), author(L"stand-in tests"), toolName(L"Fake Tool");
  TANDREL_RETURN_IF_FAILED(d->put_PluginID(id.get()));
  TANDREL_RETURN_IF_FAILED(d->put_Name(name.get()));
  TANDREL_RETURN_IF_FAILED(d->put_FullName(full.get()));
  TANDREL_RETURN_IF_FAILED(d->put_Author(author.get()));
  TANDREL_RETURN_IF_FAILED(d->put_Visible(VARIANT_TRUE));
  TANDREL_RETURN_IF_FAILED(d->put_Configurable(VARIANT_TRUE));
  TANDREL_RETURN_IF_FAILED(d->put_ModuleKind(2));
  TANDREL_RETURN_IF_FAILED(d->put_ToolName(toolName.get()));
  FakeTool* tool = FakeTool::Create();
  if (!tool) return E_OUTOFMEMORY;
  tool_ = win32::ComPtr<FakeTool>::Attach(tool);
  TANDREL_RETURN_IF_FAILED(d->putref_Tool(tool_.get()));
  TANDREL_RETURN_IF_FAILED(d->put_Dockable(VARIANT_FALSE));
  TANDREL_RETURN_IF_FAILED(d->put_StartHidden(VARIANT_FALSE));
  TANDREL_RETURN_IF_FAILED(d->put_ShowInToolbar(VARIANT_TRUE));
  TANDREL_RETURN_IF_FAILED(d->put_Exclusive(VARIANT_FALSE));
  // Late-bound, as a VB plug-in adds it: the optional Key is left out.
  win32::ComPtr<IDispatch> messages;
  TANDREL_RETURN_IF_FAILED(
      com::DispatchClient(d.get()).GetObjectProperty(L"Messages", messages.put()));
  VARIANT item;
  V_VT(&item) = VT_I4;
  V_I4(&item) = 15;
  TANDREL_RETURN_IF_FAILED(com::DispatchClient(messages.get()).Call(L"Add", {item}, nullptr));
  description_ = d;
  return S_OK;
}

STDMETHODIMP FakePlugin::get_ModuleInfo(IModuleDescription** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  return win32::Guard([&]() -> HRESULT {
    if (!description_) TANDREL_RETURN_IF_FAILED(Describe());
    return description_.CopyTo(info);
  });
}

}  // namespace tandrel::testing
