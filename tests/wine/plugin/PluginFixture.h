// The plug-in under test, loaded by ProgID into the stand-in host, with the
// helpers the tests share: the tool window and its controls, the switch,
// and the plug-in's own calls on the host's service objects.
#pragma once

#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/standin/StandInHost.h"
#include "win32/ComPtr.h"

namespace tandrel::testing {

inline constexpr wchar_t kProgId[] = L"tandrel.clsDMXCPlugIn";
inline constexpr wchar_t kToolCaption[] = L"Tandrel";
inline constexpr wchar_t kSwitchText[] = L"   active";

// Twips to pixels at the screen's DPI, as the plug-in lays out its windows.
int Twips(int twips);

// The loaded tandrel.dll, found by the module name COM loaded it under.
HMODULE PluginModule();

// This test program run again as a fresh process with arguments (a fresh
// host, a window at another DPI), waited for up to a minute and ended if it
// hangs. started: it ran at all; finished: it ended within the minute.
struct ChildRun {
  bool started = false;
  bool finished = false;
  DWORD exitCode = 1;
};
ChildRun RunThisProgram(const std::wstring& arguments);

class PluginTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The tool window (from the module description), its switch and lamp.
  HWND ToolWindow();
  HWND Switch();
  HWND Lamp();
  // Ticks the switch as a user would once the configuration enabled it
  // (the configuration window that enables it comes later; the test enables
  // the check box itself).
  void TurnMirroringOn();

  // What the plug-in asked of the host since the last ClearLog, without the
  // host's own lines ("host: ...", "report ...", "MessageHandle ...").
  std::vector<std::string> PluginCalls() const;
  void ClearLog() { host_.Log().Clear(); }

  host::StandInHost host_;
};

}  // namespace tandrel::testing
