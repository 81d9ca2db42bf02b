// The configuration window and the route editor driven as a user drives
// them (see PluginWindows.h); every message box recorded and dismissed.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/KeyInput.h"
#include "tests/support/MessageBoxWatcher.h"
#include "tests/support/PluginWindows.h"
#include "tests/support/WindowTools.h"
#include "tests/wine/plugin/PluginFixture.h"

namespace tandrel::testing {

using test_support::RouteInput;

class ConfTest : public PluginTest {
 protected:
  void SetUp() override;

  // Asks the plug-in to configure (the host's Configure) and returns the
  // configuration window.
  HWND OpenConfiguration();
  static HWND Conf() { return test_support::plugin_windows::Configuration(); }
  static HWND Editor() { return test_support::plugin_windows::Editor(); }
  static HWND Liste() { return test_support::plugin_windows::Liste(); }
  static HWND ConfButton(const wchar_t* text) {
    return test_support::plugin_windows::ConfButton(text);
  }
  // The button or check box with the table's text id, in the language in use.
  static HWND ConfButton(text::TextId id) { return test_support::plugin_windows::ConfButton(id); }
  static HWND PlusButton() { return test_support::plugin_windows::PlusButton(); }
  static HWND MinusButton() { return test_support::plugin_windows::MinusButton(); }
  static HWND EditorButton() { return test_support::plugin_windows::EditorButton(); }
  static RouteInput EditorValues() { return test_support::plugin_windows::EditorValues(); }
  static std::vector<std::wstring> ListLines() { return test_support::plugin_windows::ListLines(); }

  // The configuration window active, its list with the keyboard focus.
  static void FocusList() {
    SetForegroundWindow(Conf());
    SetFocus(Liste());
    ASSERT_EQ(Liste(), GetFocus());
  }
  // A key typed into the focused control, through the host's plain loop.
  static void Key(UINT key, bool shift = false, bool ctrl = false) {
    ASSERT_TRUE(test_support::PressKey(key, shift, ctrl));
  }
  // The list's selected lines, ascending.
  static std::vector<int> SelectedLines() { return test_support::SelectedListLines(Liste()); }

  void AddRoute(const RouteInput& route) {
    ASSERT_TRUE(test_support::plugin_windows::AddRoute(route));
  }
  void FillEditor(const RouteInput& route) {
    ASSERT_TRUE(test_support::plugin_windows::FillEditor(route));
  }
  void ClickEditorButton();

  // The list scrolls sideways as far as its widest line (measured in its
  // font), and no further than the margin a line's text gets.
  static void ExpectListExtentFollowsWidestLine();

  // Texts of the message boxes shown since the last call (each checked for
  // the caption "tandrel").
  std::vector<std::wstring> TakeMessages();

  test_support::MessageBoxWatcher boxes_;
};

}  // namespace tandrel::testing
