// HostState: what the stand-in host's service objects share: the channel
// table, the project, the call log, injected failures and the plug-in that
// channel changes are reported to. The service objects and HostServices each
// hold it, so it outlives whichever goes last.
#pragma once

#include <string>
#include <vector>

#include "DMXCTypeLib.h"
#include "host/standin/CallLog.h"

namespace tandrel::host {

// How a failing service member answers IDispatch::Invoke.
enum class FailureStyle {
  Exception,   // DISP_E_EXCEPTION with the code in EXCEPINFO, as automation servers raise errors
  ReturnCode,  // the code itself as Invoke's result
};

class HostState {
 public:
  // The host message a plug-in receives when a channel's value changed.
  static constexpr long kChannelChanged = 15;
  // Reports nested deeper than this (plug-in and host echoing each other
  // without end) fail instead of running out of stack.
  static constexpr int kMaxReportDepth = 64;

  // The project a host starts with: kDefaultProjectName in kShowsFolder.
  static constexpr const wchar_t* kShowsFolder = L"C:\\Shows\\";
  static constexpr const wchar_t* kDefaultProjectName = L"demo";

  HostState();

  CallLog& Log() { return log_; }
  const CallLog& Log() const { return log_; }

  // The channel table, channels 1..MaxChannels.
  long MaxChannels() const { return maxChannels_; }
  void SetMaxChannels(long count);
  bool InRange(long channel) const { return channel >= 1 && channel <= maxChannels_; }
  long ChannelValue(long channel) const;

  std::wstring projectName;
  std::wstring projectBase;

  void FailMember(const std::wstring& member, HRESULT hr);
  void ClearFailures() { failures_.clear(); }
  // The failure injected for member of object ("" for the root object), or
  // S_OK. A failure set for "SetChannel" or for "MyStream.SetChannel" applies.
  HRESULT InjectedFailure(const wchar_t* object, const wchar_t* member) const;
  FailureStyle failureStyle = FailureStyle::Exception;

  // Whether services.MyStream hands out a new stream object for every read,
  // as a host may; off (the default), it hands out the same one each time.
  bool freshStreams = false;

  // GetIDsOfNames asked of the service objects named object ("" for the
  // root object, "Project", "MyStream"), over every object of that name.
  void CountNameLookup(const wchar_t* object);
  int NameLookups(const std::wstring& object) const;

  // The plug-in channel changes go to; not owned (the plug-in holds the
  // service objects, so owning it here would make a cycle).
  void AttachPlugin(IDMXCPlugin* plugin) { plugin_ = plugin; }
  IDMXCPlugin* Plugin() const { return plugin_; }

  // Stores value and tells the plug-in: MessageHandle(15, channel, value),
  // returning that call's HRESULT. Channels outside 1..MaxChannels are logged
  // and ignored (S_OK, no report). result receives the plug-in's answer (0
  // when it was not called). The plug-in's calls made from within are logged
  // one level deeper, followed by the MessageHandle result line.
  HRESULT ChangeChannel(long channel, long value, long* result);

  // How deep reports to the plug-in have nested at most so far (1: no report
  // was sent from within another).
  int DeepestReport() const { return deepestReport_; }

 private:
  HRESULT ReportToPlugin(long channel, long value, long* result);

  CallLog log_;
  long maxChannels_ = 512;
  std::vector<long> channels_;  // index 0 unused
  struct Failure {
    std::wstring member;
    HRESULT hr;
  };
  std::vector<Failure> failures_;
  struct Lookups {
    std::wstring object;
    int count;
  };
  std::vector<Lookups> lookups_;
  IDMXCPlugin* plugin_ = nullptr;
  int reportDepth_ = 0;
  int deepestReport_ = 0;
};

}  // namespace tandrel::host
