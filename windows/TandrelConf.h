// TandrelConf: the configuration window. Its list is the master copy of the
// routes; update_werte rebuilds the route table from it and decides whether
// mirroring can be switched on. From here the route editor is opened (plus
// button, double-click on a line), lines are removed (minus button), the
// routes are saved to and loaded from route files, the test slider drives the
// selected route in test mode, and the window is closed with "OK".
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "mirror/HostPort.h"
#include "mirror/PluginState.h"
#include "mirror/RouteEntry.h"
#include "win32/UniqueHandle.h"
#include "windows/FormPorts.h"
#include "windows/FormWindow.h"
#include "windows/ListExtent.h"
#include "windows/RouteFileCommands.h"

namespace tandrel::ui {

// What the configuration window reaches besides its own controls.
struct ConfPorts {
  PluginState& state;
  HostPort& host;          // test mode's channel calls
  HostInfo& hostInfo;      // the project's folder and file
  SwitchPort& toolSwitch;  // the tool window's switch
  EditorPort& editor;
  HelpPort& help;
};

class TandrelConf final : public FormWindow, public RouteList {
 public:
  // Made by PluginForms, which first resets the shared state for it (one
  // empty route, test and configured flags off, the host's channel count).
  TandrelConf(const FormFrame& frame, const ConfPorts& ports);
  HRESULT Create();

  // Rebuilds the route table from the list and sets the switch and flags;
  // with an empty list, says so, switches mirroring off and empties the table.
  void update_werte() override;

  // The list, as the route editor uses it.
  int LineCount() const override;
  std::vector<std::u16string> Lines() const;
  void AppendLine(const std::u16string& text) override;
  void ReplaceLine(int index, const std::u16string& text) override;
  // The list holds exactly these lines (a project's routes loaded or cleared).
  void ShowLines(const std::vector<std::u16string>& lines);
  // "Keep with project" shows whether the routes are kept with the project.
  void ShowKeepWithProject(bool on);

  ~TandrelConf() override;

 private:
  HRESULT CreateControls() override;
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  void OnAdd();
  void OnModify();
  void OnRemove();
  void OnOk();
  void OnSave();
  void OnLoad();
  void OnHelp();
  void OnTestSliderMoved();
  void FillList(const std::vector<RouteEntry>& routes);
  // The list holds the text of each item, in one repaint.
  template <class Items, class TextOf>
  void FillWith(const Items& items, TextOf textOf);
  // The route file dialogs: the host project's folder, read afresh, and the
  // file name chosen last in either.
  RouteFileDialog RouteFiles();

  ConfPorts ports_;
  PluginState& state_;
  HWND liste_ = nullptr;
  ListExtent listExtent_;     // every change of liste_ goes through it
  LRESULT testPosition_ = 0;  // the test slider's last position
  HWND testSlider_ = nullptr;
  HWND testButton_ = nullptr;
  HWND keep_ = nullptr;  // "Keep with project"
  win32::UniqueFont titleFont_;
  win32::UniqueIcon plusIcon_;
  win32::UniqueIcon minusIcon_;
  std::wstring routeFileName_;
};

}  // namespace tandrel::ui
