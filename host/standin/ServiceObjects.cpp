// The stand-in host's service objects: services, project and stream.
#include "host/standin/ServiceObjects.h"

#include <new>

#include "com/Variant.h"
#include "host/standin/Text.h"
#include "win32/HResult.h"

namespace tandrel::host {
namespace {

// Answers a plug-in's late-bound calls on the services, project and stream objects, which all
// share one HostState. NamedDispatch finds a name's id in the tables below and passes the call on
// to the object's Call. There the kind of call and the arguments are checked first, then Enter
// logs the call and may return an injected failure, and only after that does the member do its
// work. The services object creates the project and a stream up front and hands out references to
// them.
constexpr DispatchMember kProjectMembers[] = {
    {L"name", ProjectDispatch::kName},
    {L"BaseFilename", ProjectDispatch::kBaseFilename},
};
constexpr DispatchMember kStreamMembers[] = {
    {L"UserInteraction", StreamDispatch::kUserInteraction},
    {L"SetChannel", StreamDispatch::kSetChannel},
};
constexpr DispatchMember kServicesMembers[] = {
    {L"Project", ServicesDispatch::kProject},
    {L"ChannelMAXCHANNELS", ServicesDispatch::kChannelMaxChannels},
    {L"MyStream", ServicesDispatch::kMyStream},
};

// Passes the length along, so embedded nulls survive. On failure the type goes back to VT_EMPTY,
// and the caller does not find a VT_BSTR that has no string.
HRESULT ReturnText(const std::wstring& text, VARIANT* result) {
  V_VT(result) = VT_BSTR;
  V_BSTR(result) = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  if (V_BSTR(result)) return S_OK;
  V_VT(result) = VT_EMPTY;
  return E_OUTOFMEMORY;
}

// The added reference belongs to the caller, who drops it by clearing the VARIANT; the holder of
// object keeps its own.
HRESULT ReturnObject(IDispatch* object, VARIANT* result) {
  object->AddRef();
  V_VT(result) = VT_DISPATCH;
  V_DISPATCH(result) = object;
  return S_OK;
}

// Converts an argument (by reference or not) to the wanted type.
HRESULT Convert(const VARIANT& arg, VARTYPE type, VARIANT* out) {
  VARIANT plain;
  VariantInit(&plain);
  // Follows a VT_BYREF argument to its value and makes a copy that is ours to clear. The source is
  // only read, hence the const_cast.
  HRESULT hr = VariantCopyInd(&plain, const_cast<VARIANT*>(&arg));
  if (SUCCEEDED(hr)) hr = VariantChangeType(out, &plain, 0, type);
  VariantClear(&plain);
  // Folds each cause into one code: the text "abc" and a number too large for VT_I4 both come back
  // as a type mismatch.
  return FAILED(hr) ? DISP_E_TYPEMISMATCH : S_OK;
}

// For use in a constructor's initializers, where a null from Create could not be returned as an
// HRESULT.
template <class T>
T* CreateOrThrow(std::shared_ptr<HostState> state) {
  T* object = T::Create(std::move(state));
  if (!object) throw std::bad_alloc();
  return object;
}

}  // namespace

ProjectDispatch::ProjectDispatch(std::shared_ptr<HostState> state) {
  Bind(std::move(state), L"Project", kProjectMembers);
}

HRESULT ProjectDispatch::Call(DISPID id, WORD flags, std::span<const VARIANT> args, VARIANT* result,
                              UINT*) {
  if (!IsGet(flags)) return DISP_E_MEMBERNOTFOUND;
  if (!args.empty()) return DISP_E_BADPARAMCOUNT;
  // Comes after the checks, so a malformed call is not logged and does not run into an injected
  // failure.
  TANDREL_RETURN_IF_FAILED(Enter(id));
  // Invoke lets only ids from the table through, so anything but kName is kBaseFilename.
  return ReturnText(id == kName ? State().projectName : State().projectBase, result);
}

StreamDispatch::StreamDispatch(std::shared_ptr<HostState> state) {
  Bind(std::move(state), L"MyStream", kStreamMembers);
}

HRESULT StreamDispatch::Call(DISPID id, WORD flags, std::span<const VARIANT> args, VARIANT*,
                             UINT* badArgument) {
  // A plain property read is refused, but a caller that sends DISPATCH_METHOD together with
  // DISPATCH_PROPERTYGET gets through.
  if (!(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
  if (id == kSetChannel) return SetChannel(args, badArgument);
  if (!args.empty()) return DISP_E_BADPARAMCOUNT;
  return Enter(id, "()");
}

HRESULT StreamDispatch::SetChannel(std::span<const VARIANT> args, UINT* badArgument) {
  if (args.size() != 3) return DISP_E_BADPARAMCOUNT;
  com::Variant channel, value, flag;
  const VARTYPE types[] = {VT_I4, VT_I4, VT_BOOL};
  VARIANT* converted[] = {channel.get(), value.get(), flag.get()};
  for (UINT i = 0; i < 3; ++i) {
    // i counts from the first argument; Invoke turns it into the caller's reversed index.
    if (FAILED(Convert(args[i], types[i], converted[i]))) {
      *badArgument = i;
      return DISP_E_TYPEMISMATCH;
    }
  }
  const long ch = V_I4(channel.get());
  const long v = V_I4(value.get());
  std::string text;
  // The text is needed only for the log, so it is built only while recording.
  if (State().Log().Recording()) {
    text = "(" + std::to_string(ch) + ", " + std::to_string(v) + ", " +
           BoolText(V_BOOL(flag.get()) != VARIANT_FALSE) + ")";
  }
  // An injected failure returns here, before the channel is changed.
  TANDREL_RETURN_IF_FAILED(Enter(kSetChannel, text));
  return State().ChangeChannel(ch, v, nullptr);
}

ServicesDispatch::ServicesDispatch(std::shared_ptr<HostState> state)
    : project_(win32::ComPtr<ProjectDispatch>::Attach(CreateOrThrow<ProjectDispatch>(state))),
      stream_(win32::ComPtr<StreamDispatch>::Attach(CreateOrThrow<StreamDispatch>(state))) {
  // state may be moved only now, since both initializers above copy it.
  Bind(std::move(state), L"", kServicesMembers);
}

HRESULT ServicesDispatch::Call(DISPID id, WORD flags, std::span<const VARIANT> args,
                               VARIANT* result, UINT*) {
  if (!IsGet(flags)) return DISP_E_MEMBERNOTFOUND;
  if (!args.empty()) return DISP_E_BADPARAMCOUNT;
  TANDREL_RETURN_IF_FAILED(Enter(id));
  switch (id) {
    case kProject:
      return ReturnObject(project_.get(), result);
    case kMyStream:
      // Read on each call, so the setting can be switched while the plug-in runs.
      if (State().freshStreams) {
        win32::ComPtr<StreamDispatch> fresh =
            win32::ComPtr<StreamDispatch>::Attach(StreamDispatch::Create(SharedState()));
        TANDREL_RETURN_IF_NULL(fresh, E_OUTOFMEMORY);
        // fresh gives up its reference on return, leaving the one ReturnObject added to the
        // caller.
        return ReturnObject(fresh.get(), result);
      }
      return ReturnObject(stream_.get(), result);
    default:
      V_VT(result) = VT_I4;
      V_I4(result) = State().MaxChannels();
      return S_OK;
  }
}

}  // namespace tandrel::host
