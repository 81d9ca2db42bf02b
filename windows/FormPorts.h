// FormPorts: what one of the plug-in's windows asks of another. PluginForms
// owns the windows, implements these ports and hands each window the ones it
// uses when it makes it; a window includes this header, never another
// window's header nor PluginForms's. Who uses which:
//   the configuration window: SwitchPort (update_werte sets the tool window's
//     switch), EditorPort (plus, double-click, "OK"), HelpPort ("Help");
//   the route editor: RouteListPort (it stores routes in the configuration
//     window's list and has that window resynchronise);
//   the tool window and the help window: none.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "mirror/ListSync.h"
#include "mirror/ManyRoutes.h"
#include "mirror/RouteEditor.h"
#include "mirror/RouteEntry.h"

namespace tandrel::ui {

// The tool window's switch; the tool window is made first when it is not.
class SwitchPort {
 public:
  // Enabled or not, and unchecked, as a synchronisation with the list left it.
  virtual HRESULT ApplySwitch(const SwitchUpdate& update) = 0;
  // The same, then checked or not (a project's routes loaded or cleared).
  virtual HRESULT ShowSwitch(const SwitchUpdate& update, bool checked) = 0;

 protected:
  ~SwitchPort() = default;
};

// What the route editor's "Add" button says and does.
enum class EditorMode { Add, Modify };

// The route editor, as the configuration window opens and closes it.
class EditorPort {
 public:
  // Makes the editor, hidden, unless it is made (its channel lists then
  // hold the host's channel count as the shared state has it).
  virtual HRESULT MakeEditor() = 0;
  // Shows the editor made before for one route (or none): its button set
  // for mode when one is given (else as it was), its controls showing route
  // when one is given (else as they were).
  virtual void ShowEditor(std::optional<EditorMode> mode, const RouteEntry* route) = 0;
  // Shows it for the routes at lines (several): "Modify", the fields they
  // share (common: the values they hold alike) and nothing else to change.
  virtual void ShowEditorForMany(const SharedFields& common, const std::vector<int32_t>& lines) = 0;
  // Hides the editor when it is made and shown.
  virtual void HideEditor() = 0;

 protected:
  ~EditorPort() = default;
};

// The help window, made at its first showing.
class HelpPort {
 public:
  virtual HRESULT ShowHelp() = 0;

 protected:
  ~HelpPort() = default;
};

// The configuration window's list of routes, as the route editor stores in it.
class RouteList {
 public:
  virtual int LineCount() const = 0;
  // Stores what "Add" or "Modify" planned (PlanStore): the list's lines and
  // the route table change, one step that can be undone once update_werte
  // follows.
  virtual void StoreRoutes(const StorePlan& plan) = 0;
  // The same for a change to several routes that PlanChangeMany accepted.
  virtual void StoreManyRoutes(const ManyRoutesPlan& plan) = 0;
  // Rebuilds the route table from the list and sets the switch and flags.
  virtual void update_werte() = 0;
  // Ctrl+Z and Ctrl+Y in the route editor: the routes' last change undone
  // or made again, as in the configuration window.
  virtual void UndoRoutes() = 0;
  virtual void RedoRoutes() = 0;

 protected:
  ~RouteList() = default;
};

class RouteListPort {
 public:
  // The list, null while the configuration window is not made (only that
  // window opens the editor).
  virtual RouteList* ExistingList() = 0;

 protected:
  ~RouteListPort() = default;
};

}  // namespace tandrel::ui
