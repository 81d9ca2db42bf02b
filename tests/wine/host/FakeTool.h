// FakeTool: a tool window object as the host sees it, for the stand-in host
// tests: a top-level window "Fake Tool" with a red colour panel, answering
// Show, Hide, Visible and hWnd late-bound by name.
#pragma once

#include <windows.h>

#include "com/ComObject.h"
#include "win32/UniqueHandle.h"

namespace tandrel::testing {

class FakeTool final : public com::ComObject<FakeTool, IDispatch> {
 public:
  enum : DISPID { kShow = 1, kHide = 2, kVisible = 3, kHwnd = 4 };
  static constexpr COLORREF kPanelColour = RGB(200, 30, 40);
  static constexpr int kPanelId = 101;

  FakeTool();
  ~FakeTool() override;

  HWND Window() const { return window_; }
  void Close();

  STDMETHODIMP GetTypeInfoCount(UINT* count) override;
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
  STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO*, UINT*) override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
  win32::UniqueBrush panelBrush_;
};

}  // namespace tandrel::testing
