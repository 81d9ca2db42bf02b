// TandrelForm: the plug-in's tool window. It carries the switch that turns
// mirroring on and off, the activity lamp and "Exit", runs the mirror engine
// for each reported channel change (doTandrel), and is the tool object handed
// to the host: IDMXCTool (which stores nothing with the host's project) plus a
// late-bound face (_TandrelForm: Show, Hide, Visible, hWnd, Caption) that the
// host uses to show it.
#pragma once

#include <windows.h>

#include "ComObject.h"
#include "ComPtr.h"
#include "DualDispatch.h"
#include "FormWindow.h"
#include "HostPort.h"
#include "tandrel.h"

namespace tandrel::ui {

// Lamp colours, 0x00BBGGRR.
inline constexpr COLORREF kLampInitialColor = RGB(128, 128, 128);
inline constexpr COLORREF kActivityOnColor = RGB(0, 255, 0);
inline constexpr COLORREF kActivityOffColor = RGB(70, 70, 70);
// How long the lamp stays lit after the last report.
inline constexpr UINT kLampPeriodMs = 80;

class TandrelForm final
    : public com::ComObject<TandrelForm, com::DualDispatch<_TandrelForm>,
                            com::DualDispatch<IDMXCTool>>,
      public FormWindow,
      public ActivityLamp {
 public:
  // The single instance, created (with its hidden window) at first use.
  static HRESULT Instance(com::ComPtr<TandrelForm>& form);
  // The instance if it exists, else null; creates nothing.
  static TandrelForm* Existing();
  // Destroys the window and drops the instance, if nothing outside holds it
  // and the caller is the window's thread. Returns whether it is gone.
  static bool CloseIfIdle();

  // The mirror engine's entry for one reported channel change.
  HRESULT doTandrel(int32_t channel, int32_t value);

  // The switch, as the configuration window's synchronisation drives it.
  void EnableSwitch(bool enabled);
  void UncheckSwitch();

  // ActivityLamp: lit on every report; an already lit lamp costs nothing.
  void Light() override;

  // _TandrelForm
  STDMETHODIMP Show() override;
  STDMETHODIMP Hide() override;
  STDMETHODIMP get_Visible(VARIANT_BOOL* visible) override;
  STDMETHODIMP get_hWnd(LONG_PTR* handle) override;
  STDMETHODIMP get_Caption(BSTR* caption) override;

  // IDMXCTool: routes are never stored with the host's project.
  STDMETHODIMP ClearProjectData() override { return S_OK; }
  STDMETHODIMP LoadProjectData() override { return S_OK; }
  STDMETHODIMP SaveProjectData() override { return S_OK; }
  STDMETHODIMP AskToSaveProjectData(VARIANT_BOOL* result) override;
  STDMETHODIMP put_ViewMode(LONG) override { return S_OK; }

  TandrelForm() = default;
  ~TandrelForm() override;

 private:
  HRESULT CreateControls() override;
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void PaintLamp(COLORREF color);

  HWND active_ = nullptr;
  HWND activity_ = nullptr;
  HWND label1_ = nullptr;
  HWND ende_ = nullptr;
  COLORREF lampColor_ = kLampInitialColor;
  HBRUSH lampBrush_ = nullptr;
  bool lit_ = false;
};

}  // namespace tandrel::ui
