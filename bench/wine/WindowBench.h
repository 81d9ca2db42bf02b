// What the Wine benches of the configuration window share: the plug-in
// loaded in the stand-in host with its configuration window open (file
// dialogs answered, message boxes recorded), route files written to the
// temporary folder and loaded through "Load", a clock and medians.
#pragma once

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/Latin1Codec.h"
#include "config/RouteFile.h"
#include "host/standin/StandInHost.h"
#include "mirror/RouteEntry.h"
#include "tests/support/FileDialogWatcher.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/PluginWindows.h"
#include "tests/support/WindowTools.h"

namespace tandrel::bench {

// Milliseconds on the machine's performance counter.
inline double NowMs() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&count);
  return 1000.0 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The median of values (at least one).
inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// routes as a route file called name in the temporary folder; its path.
inline std::wstring WriteTempRoutes(const wchar_t* name, const std::vector<RouteEntry>& routes) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring path = std::wstring(temp) + name;
  std::ofstream(std::filesystem::path(path), std::ios::binary)
      << config::WriteRouteFile(routes, config::Latin1Codec());
  return path;
}

// The plug-in made, initialised and its configuration window shown, on the
// calling COM apartment's thread; released when this goes.
class ConfiguredPlugin {
 public:
  ConfiguredPlugin() {
    host_.Log().SetRecording(false);
    ok_ = SUCCEEDED(host_.LoadPlugin(L"tandrel.clsDMXCPlugIn")) && SUCCEEDED(host_.Init()) &&
          SUCCEEDED(host_.Configure());
  }
  ~ConfiguredPlugin() { host_.ReleasePlugin(); }
  ConfiguredPlugin(const ConfiguredPlugin&) = delete;
  ConfiguredPlugin& operator=(const ConfiguredPlugin&) = delete;

  // Whether the plug-in loaded (it is registered) and its window opened.
  bool ok() const { return ok_; }
  host::StandInHost& host() { return host_; }
  const test_support::MessageBoxWatcher& boxes() const { return boxes_; }

  // "Load" pressed, its dialog answered with path; returns when the load is done.
  void Load(const std::wstring& path) {
    dialogs_.Answer(path);
    test_support::ClickButton(test_support::plugin_windows::ConfButton(text::TextId::LoadButton));
  }
  int ListLines() const {
    return test_support::ListLineCount(test_support::plugin_windows::Liste());
  }

 private:
  host::StandInHost host_;
  test_support::MessageBoxWatcher boxes_;
  test_support::FileDialogWatcher dialogs_;
  bool ok_ = false;
};

}  // namespace tandrel::bench
