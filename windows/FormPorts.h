// FormPorts: what one of the plug-in's windows asks of another. PluginForms
// owns the windows, implements these ports and hands each window the ones it
// uses when it makes it; a window includes this header, never another
// window's header nor PluginForms's. Who uses which:
//   the configuration window: SwitchPort (update_werte sets the tool window's
//     switch), EditorPort (plus, double-click, "OK"), HelpPort ("Help"),
//     FindPort (Ctrl+F, F3, hidden with the window);
//   the route editor: RouteListPort (it stores routes in the configuration
//     window's list and has that window resynchronise);
//   the find box: FoundLines (it selects and focuses the lines it finds in
//     the configuration window's list);
//   the tool window and the help window: none.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

// The find box, as the configuration window opens it.
class FindPort {
 public:
  // Ctrl+F: the box shown (made at its first use, beside the configuration
  // window), the keyboard focus in its text field, its text selected.
  virtual HRESULT ShowFind() = 0;
  // F3 in the configuration window: the box's F3 (it need not be shown);
  // the box shown when no text was typed into it yet.
  virtual HRESULT FindNext() = 0;
  // Hidden when made and shown (the configuration window is hidden).
  virtual void HideFind() = 0;

 protected:
  ~FindPort() = default;
};

// The configuration window's list, as the find box finds lines in it
// (FindRoutes on its lines and the route table).
class FoundLines {
 public:
  // Enter: every line text finds selected, the first with the focus and in
  // view; when none is found the selection stays as it is. The lines found.
  virtual std::vector<int32_t> SelectFound(std::u16string_view text) = 0;
  // F3: the focus moved to the next line text finds after the focused line
  // (NextMatch, round again), scrolled into view; the selection stays as it
  // is. The lines found, and in line the one focused now (-1: none found).
  virtual std::vector<int32_t> FocusNextFound(std::u16string_view text, int32_t& line) = 0;
  // Esc: the configuration window active, the list with the focus.
  virtual void FocusList() = 0;
  // The configuration window, which the box opens beside.
  virtual HWND Window() const = 0;

 protected:
  ~FoundLines() = default;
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
