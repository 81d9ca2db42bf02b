// The tool window's COM face: each member goes to the tool window's port.
#include "plugin/TandrelTool.h"

#include "win32/HResult.h"
#include "windows/ShownText.h"

namespace tandrel::plugin {

TandrelTool::~TandrelTool() { port_.ToolReleased(this); }

STDMETHODIMP TandrelTool::Show() {
  return win32::Guard([&] { return port_.ShowToolWindow(); });
}

STDMETHODIMP TandrelTool::Hide() {
  port_.HideToolWindow();
  return S_OK;
}

STDMETHODIMP TandrelTool::get_Visible(VARIANT_BOOL* visible) {
  if (!visible) return E_POINTER;
  *visible = port_.ToolWindowVisible() ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP TandrelTool::get_hWnd(LONG_PTR* handle) {
  if (!handle) return E_POINTER;
  *handle = 0;
  return win32::Guard([&]() -> HRESULT {
    HWND window = nullptr;
    TANDREL_RETURN_IF_FAILED(port_.ToolWindowHandle(window));
    *handle = reinterpret_cast<LONG_PTR>(window);
    return S_OK;
  });
}

STDMETHODIMP TandrelTool::get_Caption(BSTR* caption) {
  if (!caption) return E_POINTER;
  *caption = SysAllocString(ui::ShownText(ui::TextId::ToolCaption));
  return *caption ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP TandrelTool::ClearProjectData() {
  return win32::Guard([&] { return port_.ClearProjectData(); });
}

STDMETHODIMP TandrelTool::LoadProjectData() {
  return win32::Guard([&] { return port_.LoadProjectData(); });
}

STDMETHODIMP TandrelTool::SaveProjectData() {
  return win32::Guard([&] { return port_.SaveProjectData(); });
}

STDMETHODIMP TandrelTool::AskToSaveProjectData(VARIANT_BOOL* result) {
  if (!result) return E_POINTER;
  *result = VARIANT_FALSE;
  return win32::Guard([&]() -> HRESULT {
    *result = port_.ProjectDataChanged() ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  });
}

}  // namespace tandrel::plugin
