// HostProgram: the stand-in host program's run, one step per method, so a
// later step (say, driving the plug-in's configuration window) slots in
// between the others. Every step prints what it sees to stdout and reports
// failures on stderr; a failed step ends the run with exit code 1.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/desk/DeskWindow.h"
#include "host/program/Options.h"
#include "host/standin/HostProject.h"
#include "host/standin/StandInHost.h"
#include "tests/support/MessageBoxWatcher.h"

namespace tandrel::host {

class HostProgram {
 public:
  explicit HostProgram(const Options& options);
  ~HostProgram();

  // Runs all steps; returns the exit code.
  int Run();

 private:
  bool Start();        // create the plug-in, Init, PluginName
  bool Describe();     // ModuleInfo and its printout, Enable
  bool ShowTool();     // shows the tool window
  bool EnterRoutes();  // --load, --route, --show-help: configuration window, OK, switch on
  bool SendReports();  // --report CH=VAL
  bool OpenProject();  // --open-project FILE
  bool SaveProject();  // --save-project FILE
  bool NewProject();   // --new-project
  // Before a project is replaced: the plug-in's changes saved (with a file).
  bool SaveChangesFirst();
  // The routes in the configuration list and the switch, as a user sees them.
  void PrintRoutesAndSwitch();
  bool OpenDesk();      // the desk window, after the options' steps
  bool TakePictures();  // --pictures DIR
  void RunDesk();       // the desk's message loop until it is closed
  bool Stop();          // Term and release

  // Prints the calls the plug-in made since log entry mark (nested ones).
  void PrintCallsSince(size_t mark) const;
  // ", mirrored: channel 9 = 110, ..." for the SetChannel calls since mark.
  std::string MirroredSince(size_t mark) const;
  void PrintMessageBoxes();
  bool Fail(const std::string& what, HRESULT hr);
  bool Fail(const std::string& what);

  Options options_;
  StandInHost host_;
  HostProject project_{host_};
  std::unique_ptr<test_support::MessageBoxWatcher> boxes_;  // headless only
  std::unique_ptr<desk::DeskWindow> desk_;
  size_t boxesPrinted_ = 0;
  HWND tool_ = nullptr;
};

}  // namespace tandrel::host
