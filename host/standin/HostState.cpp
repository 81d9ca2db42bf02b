// The state behind the stand-in host's service objects.
#include "host/standin/HostState.h"

#include <algorithm>

#include "host/standin/Text.h"
#include "win32/ComPtr.h"

namespace tandrel::host {
namespace {

bool SameName(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

std::string Args(long channel, long value) {
  return std::to_string(channel) + ", " + std::to_string(value);
}

}  // namespace

HostState::HostState()
    : projectName(kDefaultProjectName),
      projectBase(std::wstring(kShowsFolder) + kDefaultProjectName),
      channels_(513, 0) {}

void HostState::SetMaxChannels(long count) {
  maxChannels_ = count > 0 ? count : 0;
  channels_.resize(static_cast<size_t>(maxChannels_) + 1, 0);
}

long HostState::ChannelValue(long channel) const {
  return InRange(channel) ? channels_[static_cast<size_t>(channel)] : 0;
}

void HostState::FailMember(const std::wstring& member, HRESULT hr) {
  std::erase_if(failures_, [&](const Failure& f) { return SameName(f.member, member); });
  if (FAILED(hr)) failures_.push_back({member, hr});
}

void HostState::CountNameLookup(const wchar_t* object) {
  for (Lookups& lookups : lookups_) {
    if (lookups.object == object) {
      ++lookups.count;
      return;
    }
  }
  lookups_.push_back({object, 1});
}

int HostState::NameLookups(const std::wstring& object) const {
  for (const Lookups& lookups : lookups_) {
    if (lookups.object == object) return lookups.count;
  }
  return 0;
}

HRESULT HostState::InjectedFailure(const wchar_t* object, const wchar_t* member) const {
  if (failures_.empty()) return S_OK;
  const std::wstring bare = member;
  const std::wstring qualified = (object && *object) ? std::wstring(object) + L"." + member : bare;
  for (const Failure& f : failures_) {
    if (SameName(f.member, bare) || SameName(f.member, qualified)) return f.hr;
  }
  return S_OK;
}

HRESULT HostState::ChangeChannel(long channel, long value, long* result) {
  if (result) *result = 0;
  if (!InRange(channel)) {
    if (log_.Recording()) {
      log_.Add("channel " + std::to_string(channel) + " outside 1.." +
               std::to_string(maxChannels_) + ": ignored");
    }
    return S_OK;
  }
  if (log_.Recording() && (value < 0 || value > 255)) {
    log_.Add("channel " + std::to_string(channel) + " given " + std::to_string(value) +
             ", outside 0..255");
  }
  channels_[static_cast<size_t>(channel)] = value;
  return ReportToPlugin(channel, value, result);
}

HRESULT HostState::ReportToPlugin(long channel, long value, long* result) {
  CallLog::Nesting nesting(log_);
  win32::ComPtr<IDMXCPlugin> plugin(plugin_);
  if (!plugin) {
    if (log_.Recording()) log_.Add("MessageHandle(15, " + Args(channel, value) + "): no plug-in");
    return S_OK;
  }
  if (reportDepth_ >= kMaxReportDepth) {
    if (log_.Recording()) {
      log_.Add("MessageHandle(15, " + Args(channel, value) + "): not sent, reports nested " +
               std::to_string(reportDepth_) + " deep");
    }
    return HRESULT_FROM_WIN32(ERROR_STACK_OVERFLOW);
  }
  long message = kChannelChanged, arg1 = channel, arg2 = value, answer = 0;
  ++reportDepth_;
  deepestReport_ = std::max(deepestReport_, reportDepth_);
  const HRESULT hr = plugin->MessageHandle(&message, &arg1, &arg2, &answer);
  --reportDepth_;
  if (log_.Recording()) {
    log_.Add("MessageHandle(15, " + Args(channel, value) + ") " +
             (SUCCEEDED(hr) ? "= " + std::to_string(answer) : "failed: " + HResultText(hr)));
  }
  if (result) *result = answer;
  return hr;
}

}  // namespace tandrel::host
