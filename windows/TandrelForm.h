// TandrelForm: the plug-in's tool window. It carries the switch that turns
// mirroring on and off, the activity lamp that the mirror engine lights on
// every report, and "Exit", which hides it. The host shows it through the
// plug-in's tool object.
#pragma once

#include <windows.h>

#include "mirror/HostPort.h"
#include "mirror/ListSync.h"
#include "mirror/PluginState.h"
#include "win32/UniqueHandle.h"
#include "windows/FormWindow.h"

namespace tandrel::ui {

// Lamp colours, 0x00BBGGRR.
inline constexpr COLORREF kLampInitialColor = RGB(128, 128, 128);
inline constexpr COLORREF kActivityOnColor = RGB(0, 255, 0);
inline constexpr COLORREF kActivityOffColor = RGB(70, 70, 70);
// How long the lamp stays lit after the last report.
inline constexpr UINT kLampPeriodMs = 80;

class TandrelForm final : public FormWindow, public ActivityLamp {
 public:
  TandrelForm(const FormFrame& frame, PluginState& state);
  ~TandrelForm() override;

  // Makes the window, hidden.
  HRESULT Create();

  // The switch, as the configuration window's synchronisation leaves it.
  void ApplySwitch(const SwitchUpdate& update);
  // The switch's check mark, as a project's routes set it.
  void SetSwitchChecked(bool checked);

  // ActivityLamp: lit on every report; an already lit lamp costs nothing.
  void Light() override;

 private:
  HRESULT CreateControls() override;
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void PaintLamp(COLORREF color);

  PluginState& state_;
  HWND active_ = nullptr;
  HWND activity_ = nullptr;
  HWND label1_ = nullptr;
  HWND ende_ = nullptr;
  COLORREF lampColor_ = kLampInitialColor;
  win32::UniqueBrush lampBrush_;
  bool lit_ = false;
};

}  // namespace tandrel::ui
