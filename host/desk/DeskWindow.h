// DeskWindow: the stand-in host's main window, a small desk for trying the
// plug-in by hand. It lists the host's channels (1..ChannelMAXCHANNELS) with
// their values in a virtual list, sets the selected channel with a slider or
// a typed value (reported to the plug-in exactly as --report does, through
// StandInHost::Report), highlights the channels that just changed for about
// a second, has buttons for Configure, the tool window, Enable and Disable,
// and for the host's project (New, Open, Save: see HostProject.h; before a
// project is replaced or the desk closed, the host's question when the
// plug-in has changes to save), and shows the call log in a pane (a virtual
// list of the last lines).
//
// Reports never touch a control: the desk redraws on a timer (kRepaint) from
// the host's channel table and call log, so a burst of reports costs one
// redraw per tick, whatever its size. On each tick the desk moves the call
// log's new entries into its pane and empties the log, so a long session does
// not grow it.
//
// A plain window with dialog keys when its own loop (RunLoop) runs: Tab and
// Shift+Tab walk the controls, Enter presses "Set" (or the focused button),
// Esc puts the channel's current value back into the value box. Closing it
// (title bar, Alt+F4) destroys it and ends RunLoop; the caller then ends the
// plug-in (Term, release).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "host/desk/logic/ChangeHighlights.h"
#include "host/desk/logic/LogPaneLines.h"
#include "host/standin/HostProject.h"
#include "host/standin/StandInHost.h"

namespace tandrel::desk {

class DeskWindow {
 public:
  static constexpr const wchar_t* kCaption = L"tandrel stand-in host";
  static constexpr const wchar_t* kClassName = L"tandrel.StandInDesk";
  // The repaint timer: 20 redraws a second at most. With only the changed
  // lines in view redrawn, desk_bench measured reports with the desk open
  // within 0.8x..1.1x of the same reports without it under Wine.
  static constexpr UINT kRepaintMilliseconds = 50;

  // The controls, by their window ids (GetDlgItem(Window(), id)).
  enum ControlId : int {
    kChannelList = 100,
    kChannelLabel,
    kSlider,
    kValueEdit,
    kSetButton,
    kConfigureButton,
    kToolButton,
    kEnableButton,
    kDisableButton,
    kStatus,
    kLogPane,
    kNewProjectButton,
    kOpenProjectButton,
    kSaveProjectButton,
  };
  // The background of a channel line the plug-in has just changed.
  static constexpr COLORREF kHighlight = RGB(255, 214, 102);
  static constexpr const wchar_t* kShowToolText = L"Show tool window";
  static constexpr const wchar_t* kHideToolText = L"Hide tool window";

  // host must outlive the desk; its channel count is read once, here.
  explicit DeskWindow(host::StandInHost& host);
  ~DeskWindow();
  DeskWindow(const DeskWindow&) = delete;
  DeskWindow& operator=(const DeskWindow&) = delete;

  // Creates and shows the window, channel 1 selected, where the system puts
  // a new window unless it covers the plug-in's tool window there: then
  // beside the tool window (see DeskPlacement.h).
  HRESULT Create();
  // Null once the window is closed.
  HWND Window() const { return window_; }
  HWND Control(ControlId id) const { return window_ ? GetDlgItem(window_, id) : nullptr; }

  // Runs the desk's message loop (with dialog keys) until the window is
  // closed or WM_QUIT arrives.
  void RunLoop();
  // Whether message was a dialog key for the desk and is handled (a loop of
  // the caller's own must then not dispatch it again).
  bool TranslateDeskKey(MSG& message);

  // The desk's report path: value for channel, reported to the plug-in.
  HRESULT SetChannel(long channel, long value);
  // Selects channel in the list, as a click on its line does.
  void SelectChannel(long channel);
  long SelectedChannel() const { return selected_; }
  // What the repaint timer does; tests call it to see the desk at once.
  void Refresh();
  bool IsHighlighted(long channel) const;

 private:
  void Destroy();
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  bool CreateControls();
  // Moves the new desk off the plug-in's tool window, where it covers it.
  void PlaceBesideTool();
  void Layout(int width, int height);
  LRESULT OnNotify(const NMHDR& header);
  void OnCommand(int id);
  void OnSet();
  void OnSlider();
  void OnToolButton();
  void OnNewProject();
  void OnOpenProject();
  // Saves the project, asking for a file when it has none; false when the
  // user cancels or the save fails (the status line says which).
  bool SaveProject();
  // The host's question when the plug-in has changes: false on Cancel or a
  // failed save, so the project is not replaced.
  bool SaveChangesFirst();
  // The project file the user picks in the open or save dialog.
  bool ChooseProjectFile(bool save, std::wstring& path);
  // Label, slider and (unless typing is under way) value box for the selected channel.
  void ShowSelected(bool valueBoxToo);
  void TakeLog();
  void SetStatus(const std::string& text);

  host::StandInHost& host_;
  host::HostProject project_{host_};
  HWND window_ = nullptr;
  HWND list_ = nullptr;
  HWND slider_ = nullptr;
  HWND edit_ = nullptr;
  HWND status_ = nullptr;
  HWND logPane_ = nullptr;
  HWND toolButton_ = nullptr;
  HWND tool_ = nullptr;       // the plug-in's tool window, null when it has none
  HWND lastFocus_ = nullptr;  // the control with the focus when the desk was left
  long channelCount_;
  long selected_ = 1;
  ChangeHighlights highlights_;
  std::vector<long> changedLines_;  // Refresh's, kept for its capacity
  LogPaneLines logLines_;
  struct Report {
    long channel = 0, value = 0, answer = 0;
    HRESULT hr = S_OK;
  };
  Report lastReport_;  // the desk's last report, for the status line
  bool reportPending_ = false;
  std::string statusText_;  // shown on the next tick
  bool statusChanged_ = false;
};

}  // namespace tandrel::desk
