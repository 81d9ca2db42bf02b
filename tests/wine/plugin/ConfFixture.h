// The configuration window and the route editor driven as a user drives
// them: buttons clicked, lines selected and double-clicked, channels chosen,
// sliders moved; every message box recorded and dismissed.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "MessageBoxWatcher.h"
#include "PluginFixture.h"

namespace tandrel::testing {

struct RouteInput {
  int source;
  int target;
  int scale = 100;
  int offset = 0;
  bool invert = false;
};

class ConfTest : public PluginTest {
 protected:
  void SetUp() override;

  // Asks the plug-in to configure (the host's Configure) and returns the
  // configuration window.
  HWND OpenConfiguration();
  HWND Conf();
  HWND Editor();  // null until first opened
  HWND Liste();
  HWND ConfButton(const wchar_t* text);
  HWND PlusButton();
  HWND MinusButton();
  HWND EditorButton();  // "Add" or "Modify"

  // Plus button, then the editor's controls, then its Add button.
  void AddRoute(const RouteInput& route);
  // Sets the open editor's controls.
  void FillEditor(const RouteInput& route);
  void ClickEditorButton();
  // The editor's controls as they stand.
  RouteInput EditorValues();

  std::vector<std::wstring> ListLines();
  // Texts of the message boxes shown since the last call.
  std::vector<std::wstring> TakeMessages();

  host::MessageBoxWatcher boxes_;
};

}  // namespace tandrel::testing
