// TandrelConf: the configuration window. Its list is the master copy of the
// routes (tandrel::RouteList, which the list box shows, and which keeps each
// change as a step that Ctrl+Z undoes and Ctrl+Y makes again); update_werte
// rebuilds the route table from it and decides whether mirroring can be
// switched on. From here the route editor is opened (plus
// button, double-click on a line), lines are removed (minus button), routes
// are found (Ctrl+F, F3: the find box), the list's context menu runs the
// commands of its keys and buttons, the
// routes are saved to and loaded from route files, the test slider drives the
// selected route in test mode (its number box shows the level and takes a
// typed one), and the window is closed with "OK". It grows: the list takes
// the space, the other controls keep their places against the edges
// layout::kConfigurationControls gives them, and its size and position are
// kept for the user (KeptPlace).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "layout/ConfigurationLayout.h"
#include "mirror/EditKeys.h"
#include "mirror/HostPort.h"
#include "mirror/PluginState.h"
#include "mirror/ProjectRoutes.h"
#include "mirror/RouteEntry.h"
#include "mirror/RouteList.h"
#include "mirror/SequenceEdit.h"
#include "win32/UniqueHandle.h"
#include "windows/AnchoredControls.h"
#include "windows/FormPorts.h"
#include "windows/FormWindow.h"
#include "windows/KeptPlace.h"
#include "windows/ListExtent.h"
#include "windows/NumberBox.h"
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
  FindPort& find;
};

class TandrelConf final : public FormWindow, public RouteList, public FoundLines {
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
  const std::vector<std::u16string>& Lines() const { return routes_.lines(); }
  // The list box shows the change (the update_werte that follows is the
  // caller's).
  void StoreRoutes(const StorePlan& plan) override;
  void StoreManyRoutes(const ManyRoutesPlan& plan) override;
  // Ctrl+Z, Ctrl+Y: list, table and switch as before (after) the routes'
  // last change (the one last undone); the lines put back are selected.
  void UndoRoutes() override;
  void RedoRoutes() override;
  // A host's project loaded or cleared while routes are kept with it: list
  // and table, one step that can be undone (see tandrel::RouteList).
  ProjectRoutesShown LoadProject(KeptRoutes kept);
  ProjectRoutesShown ClearProject();
  // "Keep with project" shows whether the routes are kept with the project.
  void ShowKeepWithProject(bool on);
  // Whether the window was made at a place kept from an earlier session.
  bool hasKeptPlace() const { return hasKeptPlace_; }

  // FoundLines: the find box's finds in the list.
  std::vector<int32_t> SelectFound(std::u16string_view text) override;
  std::vector<int32_t> FocusNextFound(std::u16string_view text, int32_t& line) override;
  void FocusList() override;
  HWND Window() const override { return hwnd(); }

  ~TandrelConf() override;

 private:
  HRESULT CreateControls() override;
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  bool HandleCommandKey(const MSG& message) override;
  // The window grown, moved or hidden: the controls follow its edges, its
  // place is kept (see KeptPlace).
  bool HandleGrowing(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // A control at its place in layout::kConfigurationControls, following
  // the edges the table gives it.
  HWND AddLaidOut(layout::ConfigurationControl control, const wchar_t* className,
                  const wchar_t* text, DWORD style, int id);

  void OnAdd();
  void OnModify();
  void OnRemove();
  void OnOk();
  void OnSave();
  void OnLoad();
  void OnHelp();
  void OnTestSliderMoved();
  // A key's or a context menu item's command.
  void RunCommand(EditCommand command);
  // The list's context menu at a screen point (a right click), or at the
  // focused line (keyboard: atPointer false).
  void ShowContextMenu(POINT screen, bool atPointer);
  // The list box follows routes_ changed by edit (SequenceEdit): the lines
  // at edit.removed go, those at edit.inserted come; a selected line that
  // stays stays selected.
  void ShowEdit(const SequenceEdit& edit);
  // An undo or redo shown: the list, the lines it put back selected, the
  // empty-list message, the switch.
  void ShowRestored(const tandrel::RouteList::Restored& restored);
  // The list box holds routes_'s lines, in one repaint.
  void ShowAllLines();
  // The selected lines, ascending.
  std::vector<int32_t> SelectedLines() const;
  // The line test mode drives (FocusedSelectedLine); -1 when none is selected.
  int32_t FocusedLine() const;
  // Exactly these lines selected, the first with the focus and in view.
  void SelectLines(const std::vector<int32_t>& lines);
  void InsertLine(int index, const std::u16string& text);
  // The route file dialogs: the host project's folder, read afresh, and the
  // file name chosen last in either.
  RouteFileDialog RouteFiles();

  ConfPorts ports_;
  AnchoredControls anchored_;
  KeptPlace keptPlace_;
  bool hasKeptPlace_ = false;
  PluginState& state_;
  HWND liste_ = nullptr;
  ListExtent listExtent_;     // every change of liste_ goes through it
  LRESULT testPosition_ = 0;  // the test slider's last position
  HWND testSlider_ = nullptr;
  // The DMX level tested, kDmxMax at the slider's top.
  NumberBox testValue_{kTestSlider, SliderDirection::AgainstValue};
  HWND testButton_ = nullptr;
  HWND keep_ = nullptr;  // "Keep with project"
  win32::UniqueFont titleFont_;
  win32::UniqueIcon plusIcon_;
  win32::UniqueIcon minusIcon_;
  std::wstring routeFileName_;
  // The lines, the master copy of the routes, and their undo history; the
  // list box shows them.
  tandrel::RouteList routes_;
};

}  // namespace tandrel::ui
