// The stand-in host's service object and its C++ controls.
#include "host/standin/HostServices.h"

#include <new>

#include "host/standin/ServiceObjects.h"
#include "win32/HResult.h"

namespace tandrel::host {

HostServices::HostServices() : state_(std::make_shared<HostState>()) {
  ServicesDispatch* root = ServicesDispatch::Create(state_);
  if (!root) throw std::bad_alloc();
  root_ = win32::ComPtr<ServicesDispatch>::Attach(root);
}

HostServices::~HostServices() = default;

IDispatch* HostServices::Dispatch() const { return root_.get(); }

void HostServices::SetProject(const std::wstring& folder, const std::wstring& name) {
  state_->projectName = name;
  state_->projectBase = folder + name;
}

HRESULT HostServices::Report(long channel, long value, long* result) {
  if (result) *result = 0;
  return win32::Guard([&]() -> HRESULT {
    CallLog& log = state_->Log();
    if (log.Recording()) {
      log.Add("report " + std::to_string(channel) + " = " + std::to_string(value));
    }
    if (!state_->InRange(channel)) {
      if (log.Recording()) {
        log.Add("report refused: channel outside 1.." + std::to_string(state_->MaxChannels()));
      }
      return E_INVALIDARG;
    }
    return state_->ChangeChannel(channel, value, result);
  });
}

}  // namespace tandrel::host
