// TandrelConfDetail: the route editor. It turns its controls into one route
// with its display text, checks the new target against the table, and adds
// the route to (or replaces it in) the configuration window's list and the
// route table; then it has the configuration window resynchronise. Enter
// presses "Add" ("Modify"), Esc presses "Close". Beside the scale and offset
// sliders, a number box shows each one's value and takes a typed one
// (NumberBox). Right of them: the route's low and high limits, curve and
// name, and Count, the number of consecutive routes one "Add" enters.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "mirror/ManyRoutes.h"
#include "mirror/PluginState.h"
#include "mirror/RouteEditor.h"
#include "mirror/RouteEntry.h"
#include "windows/FormPorts.h"
#include "windows/FormWindow.h"
#include "windows/NumberBox.h"

namespace tandrel::ui {

class TandrelConfDetail final : public FormWindow {
 public:
  // lists: the configuration window's list, where the routes go.
  TandrelConfDetail(const FormFrame& frame, PluginState& state, RouteListPort& lists);
  // Makes the window, hidden, its channel lists filled from the host's
  // channel count as the configuration window read it.
  HRESULT Create();

  // "Add" or "Modify" on the button: the configuration window sets the mode.
  void SetMode(EditorMode mode);
  // Shows route in the controls (the caller checked that they can show it).
  void ShowRoute(const RouteEntry& route);
  // For the several routes at lines: "Modify", the channels, name and count
  // disabled (they belong to one route), the other fields showing the
  // values common holds (a slider not shared at its default, a box not
  // shared empty). "Modify" then applies the fields the user changed to
  // every one of them, all or nothing (PlanChangeMany).
  void ShowMany(const SharedFields& common, const std::vector<int32_t>& lines);
  // Back to one route at a time (for "Add", or a double-click on one line).
  void ShowOne();

  ~TandrelConfDetail() override;

 private:
  HRESULT CreateControls() override;
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // Ctrl+Z, Ctrl+Y: the routes' last change undone or made again, as in the
  // configuration window.
  bool HandleCommandKey(const MSG& message) override;

  void OnAddOrModify();
  void OnModifyMany();
  // The shared fields as the controls show them now (the number boxes
  // settled first, so a number typed counts).
  SharedFields ReadShared();
  void OnClose();
  EditorControls ReadControls();

  PluginState& state_;
  RouteListPort& lists_;
  HWND source_ = nullptr;  // channel(0)
  HWND target_ = nullptr;  // channel(1)
  HWND scale_ = nullptr;   // myscale
  HWND offset_ = nullptr;  // myOffset
  // The sliders' number boxes: scale and offset shown and typed.
  NumberBox scaleBox_{kScaleSlider, SliderDirection::WithValue};
  NumberBox offsetBox_{kOffsetSlider, SliderDirection::WithValue};
  HWND invert_ = nullptr;
  HWND addW_ = nullptr;
  HWND low_ = nullptr;    // the route's extras: limits, curve (a name or a
  HWND high_ = nullptr;   // point table typed in), name, and how many
  HWND curve_ = nullptr;  // consecutive routes "Add" adds
  HWND name_ = nullptr;
  HWND count_ = nullptr;
  // Several routes being modified: their lines, and the shared fields as the
  // controls showed them (a field the user changed differs from these).
  std::vector<int32_t> manyLines_;
  SharedFields manyShown_;
  EditorMode mode_ = EditorMode::Add;  // what "Add" ("Modify") does now
};

}  // namespace tandrel::ui
