// The tool window's COM face: each member goes to the session's tool window.
#include "TandrelTool.h"

#include "HResult.h"
#include "ProjectData.h"
#include "Session.h"
#include "TandrelForm.h"

namespace tandrel::plugin {

TandrelTool::~TandrelTool() { session_.ToolReleased(this); }

STDMETHODIMP TandrelTool::Show() {
  return win32::Guard([&]() -> HRESULT {
    ui::TandrelForm* form = nullptr;
    TANDREL_RETURN_IF_FAILED(session_.forms().Tool(form));
    form->Show();
    return S_OK;
  });
}

STDMETHODIMP TandrelTool::Hide() {
  if (ui::TandrelForm* form = session_.forms().ExistingTool()) form->Hide();
  return S_OK;
}

STDMETHODIMP TandrelTool::get_Visible(VARIANT_BOOL* visible) {
  if (!visible) return E_POINTER;
  const ui::TandrelForm* form = session_.forms().ExistingTool();
  *visible = form && form->visible() ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP TandrelTool::get_hWnd(LONG_PTR* handle) {
  if (!handle) return E_POINTER;
  *handle = 0;
  return win32::Guard([&]() -> HRESULT {
    ui::TandrelForm* form = nullptr;
    TANDREL_RETURN_IF_FAILED(session_.forms().Tool(form));
    *handle = reinterpret_cast<LONG_PTR>(form->hwnd());
    return S_OK;
  });
}

STDMETHODIMP TandrelTool::get_Caption(BSTR* caption) {
  if (!caption) return E_POINTER;
  *caption = SysAllocString(ui::kToolCaption);
  return *caption ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP TandrelTool::ClearProjectData() {
  return win32::Guard([&] { return ui::ClearProjectData(session_.forms()); });
}

STDMETHODIMP TandrelTool::LoadProjectData() {
  return win32::Guard([&] { return ui::LoadProjectData(session_.forms()); });
}

STDMETHODIMP TandrelTool::SaveProjectData() {
  return win32::Guard([&] { return ui::SaveProjectData(session_.forms()); });
}

STDMETHODIMP TandrelTool::AskToSaveProjectData(VARIANT_BOOL* result) {
  if (!result) return E_POINTER;
  *result = VARIANT_FALSE;
  return win32::Guard([&]() -> HRESULT {
    *result = ui::AskToSaveProjectData(session_.forms()) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  });
}

}  // namespace tandrel::plugin
