// The object tree a plug-in sees through the service object handed to its
// Init, all late-bound by name:
//   services.Project             -> project object (the same one each time)
//   services.ChannelMAXCHANNELS  -> channel count (VT_I4)
//   services.MyStream            -> stream object (the same one each time,
//                                   or a new one for every read: freshStreams)
//   project.name, project.BaseFilename -> text (VT_BSTR)
//   stream.UserInteraction()     -> nothing
//   stream.SetChannel(channel, value, flag) -> stores the value and reports
//        the change back to the plug-in from within the call
// DISPIDs are fixed per class, so a plug-in may look them up once.
#pragma once

#include <memory>

#include "com/ComObject.h"
#include "host/standin/NamedDispatch.h"
#include "win32/ComPtr.h"

namespace tandrel::host {

class ProjectDispatch final : public com::ComObject<ProjectDispatch, NamedDispatch> {
 public:
  enum : DISPID { kName = 1, kBaseFilename = 2 };
  explicit ProjectDispatch(std::shared_ptr<HostState> state);

 private:
  HRESULT Call(DISPID id, WORD flags, std::span<const VARIANT> args, VARIANT* result,
               UINT* badArgument) override;
};

class StreamDispatch final : public com::ComObject<StreamDispatch, NamedDispatch> {
 public:
  enum : DISPID { kUserInteraction = 1, kSetChannel = 2 };
  explicit StreamDispatch(std::shared_ptr<HostState> state);

 private:
  HRESULT Call(DISPID id, WORD flags, std::span<const VARIANT> args, VARIANT* result,
               UINT* badArgument) override;
  HRESULT SetChannel(std::span<const VARIANT> args, UINT* badArgument);
};

class ServicesDispatch final : public com::ComObject<ServicesDispatch, NamedDispatch> {
 public:
  enum : DISPID { kProject = 1, kChannelMaxChannels = 2, kMyStream = 3 };
  // Creates the project and stream objects too; throws std::bad_alloc if
  // they cannot be made.
  explicit ServicesDispatch(std::shared_ptr<HostState> state);

 private:
  HRESULT Call(DISPID id, WORD flags, std::span<const VARIANT> args, VARIANT* result,
               UINT* badArgument) override;

  win32::ComPtr<ProjectDispatch> project_;
  win32::ComPtr<StreamDispatch> stream_;
};

}  // namespace tandrel::host
