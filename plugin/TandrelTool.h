// TandrelTool: the tool window as the host sees it. The host receives it in
// the module description and shows the window through its late-bound face
// (_TandrelForm: Show, Hide, Visible, hWnd, Caption); its IDMXCTool face
// keeps the routes with the host's project when the user asks for it. The
// window itself belongs to the session; the object reaches it, and the
// routes kept with the project, through ToolPort only.
#pragma once

#include <windows.h>

#include "com/ComObject.h"
#include "com/DualDispatch.h"
#include "tandrel.h"

namespace tandrel::plugin {

class TandrelTool;

// What the tool object reaches: its window, made at the first use that needs
// it; the routes kept with the host's project (ProjectData.h); and its maker,
// told when the object goes.
class ToolPort {
 public:
  virtual HRESULT ShowToolWindow() = 0;
  // Hides the window if it was made; makes nothing.
  virtual void HideToolWindow() = 0;
  // False while the window was not made.
  virtual bool ToolWindowVisible() const = 0;
  virtual HRESULT ToolWindowHandle(HWND& window) = 0;
  virtual HRESULT ClearProjectData() = 0;
  virtual HRESULT LoadProjectData() = 0;
  virtual HRESULT SaveProjectData() = 0;
  virtual bool ProjectDataChanged() = 0;
  virtual void ToolReleased(const TandrelTool* tool) = 0;

 protected:
  ~ToolPort() = default;
};

class TandrelTool final : public com::ComObject<TandrelTool, com::DualDispatch<_TandrelForm>,
                                                com::DualDispatch<IDMXCTool>> {
 public:
  explicit TandrelTool(ToolPort& port) : port_(port) {}
  ~TandrelTool() override;

  // _TandrelForm
  STDMETHODIMP Show() override;
  STDMETHODIMP Hide() override;
  STDMETHODIMP get_Visible(VARIANT_BOOL* visible) override;
  STDMETHODIMP get_hWnd(LONG_PTR* handle) override;
  STDMETHODIMP get_Caption(BSTR* caption) override;

  // IDMXCTool: the routes kept with the host's project (see ProjectData.h);
  // nothing is stored until the user ticks "Keep with project".
  STDMETHODIMP ClearProjectData() override;
  STDMETHODIMP LoadProjectData() override;
  STDMETHODIMP SaveProjectData() override;
  STDMETHODIMP AskToSaveProjectData(VARIANT_BOOL* result) override;
  STDMETHODIMP put_ViewMode(LONG) override { return S_OK; }

 private:
  ToolPort& port_;
};

}  // namespace tandrel::plugin
