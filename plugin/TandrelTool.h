// TandrelTool: the tool window as the host sees it. The host receives it in
// the module description and shows the window through its late-bound face
// (_TandrelForm: Show, Hide, Visible, hWnd, Caption); its IDMXCTool face
// stores nothing with the host's project. The window itself belongs to the
// session; the object reaches it through ToolWindowPort only.
#pragma once

#include <windows.h>

#include "ComObject.h"
#include "DualDispatch.h"
#include "tandrel.h"

namespace tandrel::plugin {

class TandrelTool;

// What the tool object reaches: its window, made at the first use that needs
// it, and its maker, told when the object goes.
class ToolWindowPort {
 public:
  virtual HRESULT ShowToolWindow() = 0;
  // Hides the window if it was made; makes nothing.
  virtual void HideToolWindow() = 0;
  // False while the window was not made.
  virtual bool ToolWindowVisible() const = 0;
  virtual HRESULT ToolWindowHandle(HWND& window) = 0;
  virtual void ToolReleased(const TandrelTool* tool) = 0;

 protected:
  ~ToolWindowPort() = default;
};

class TandrelTool final : public com::ComObject<TandrelTool, com::DualDispatch<_TandrelForm>,
                                                com::DualDispatch<IDMXCTool>> {
 public:
  explicit TandrelTool(ToolWindowPort& window) : window_(window) {}
  ~TandrelTool() override;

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

 private:
  ToolWindowPort& window_;
};

}  // namespace tandrel::plugin
