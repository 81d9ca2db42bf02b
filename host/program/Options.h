// The stand-in host program's command line.
#pragma once

#include <string>
#include <vector>

#include "host/standin/HostState.h"
#include "tests/support/PluginWindows.h"

namespace tandrel::host {

struct ChannelReport {
  long channel;
  long value;
};

struct Options {
  std::wstring progId = L"tandrel.clsDMXCPlugIn";
  long maxChannels = 512;
  bool trace = false;
  bool headless = false;
  bool desk = false;            // open the desk even when headless (pictures, tests)
  std::wstring picturesFolder;  // empty: no pictures
  std::vector<test_support::RouteInput> routes;  // entered through the configuration window
  std::wstring routeFile;                        // loaded through the configuration window's "Load"
  bool showHelp = false;                         // press the configuration window's "Help"
  std::vector<ChannelReport> reports;
  // The host's project (see HostProject.h), in this order: opened after the
  // tool window is shown; "Keep with project" ticked with the routes; saved
  // after the reports; a new project last.
  std::wstring openProject;
  bool keepWithProject = false;
  std::wstring saveProject;
  bool newProject = false;
  std::wstring projectName = HostState::kDefaultProjectName;
  std::wstring projectBase;  // empty: HostState::kShowsFolder + projectName
  bool help = false;
};

// Parses argv (without the program name). On a bad command line returns
// false and sets error.
bool ParseOptions(int argc, wchar_t** argv, Options& options, std::string& error);

// The usage text.
const char* UsageText();

}  // namespace tandrel::host
