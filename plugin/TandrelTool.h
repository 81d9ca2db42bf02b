// TandrelTool: the tool window as the host sees it. The host receives it in
// the module description and shows the window through its late-bound face
// (_TandrelForm: Show, Hide, Visible, hWnd, Caption); its IDMXCTool face
// keeps the routes with the host's project when the user asks for it. The
// window itself belongs to the session.
#pragma once

#include "ComObject.h"
#include "DualDispatch.h"
#include "tandrel.h"

namespace tandrel::plugin {

class Session;

class TandrelTool final : public com::ComObject<TandrelTool, com::DualDispatch<_TandrelForm>,
                                                com::DualDispatch<IDMXCTool>> {
 public:
  explicit TandrelTool(Session& session) : session_(session) {}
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
  Session& session_;
};

}  // namespace tandrel::plugin
