// The fake tool window of the stand-in host tests.
#include "tests/wine/host/FakeTool.h"

namespace tandrel::testing {
namespace {

constexpr wchar_t kClassName[] = L"FakeToolWindow";

const struct {
  const wchar_t* name;
  DISPID id;
} kMembers[] = {
    {L"Show", FakeTool::kShow},
    {L"Hide", FakeTool::kHide},
    {L"Visible", FakeTool::kVisible},
    {L"hWnd", FakeTool::kHwnd},
};

HINSTANCE Instance() {
  HMODULE module = nullptr;
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&Instance), &module);
  return module;
}

}  // namespace

FakeTool::FakeTool() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &WindowProc;
  windowClass.hInstance = Instance();
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kClassName;
  RegisterClassW(&windowClass);  // fails harmlessly when already registered
  panelBrush_.reset(CreateSolidBrush(kPanelColour));
  window_ = CreateWindowExW(0, kClassName, L"Fake Tool", WS_OVERLAPPEDWINDOW, 40, 40, 260, 160,
                            nullptr, nullptr, Instance(), this);
  if (!window_) return;
  CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 10, 10, 80, 60, window_,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPanelId)), Instance(), nullptr);
  CreateWindowExW(0, L"Button", L"&Mirror", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 110, 10, 90, 24,
                  window_, nullptr, Instance(), nullptr);
}

FakeTool::~FakeTool() { Close(); }

void FakeTool::Close() {
  if (window_) DestroyWindow(window_);
  window_ = nullptr;
}

LRESULT CALLBACK FakeTool::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<FakeTool*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_CTLCOLORSTATIC && self &&
      GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == kPanelId) {
    return reinterpret_cast<LRESULT>(self->panelBrush_.get());
  }
  if (message == WM_CLOSE) {
    ShowWindow(window, SW_HIDE);  // the host decides when it goes
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

STDMETHODIMP FakeTool::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

STDMETHODIMP FakeTool::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP FakeTool::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (count != 1 || !names || !ids) return DISP_E_UNKNOWNNAME;
  for (const auto& member : kMembers) {
    if (CompareStringOrdinal(names[0], -1, member.name, -1, TRUE) == CSTR_EQUAL) {
      ids[0] = member.id;
      return S_OK;
    }
  }
  ids[0] = DISPID_UNKNOWN;
  return DISP_E_UNKNOWNNAME;
}

STDMETHODIMP FakeTool::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result,
                              EXCEPINFO*, UINT*) {
  if (result) VariantInit(result);
  switch (id) {
    case kShow:
    case kHide:
      if (!window_) return E_UNEXPECTED;
      ShowWindow(window_, id == kShow ? SW_SHOW : SW_HIDE);
      return S_OK;
    case kVisible:
      if (!result) return E_POINTER;
      V_VT(result) = VT_BOOL;
      V_BOOL(result) = window_ && IsWindowVisible(window_) ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    case kHwnd:
      if (!result) return E_POINTER;
      V_VT(result) = VT_I8;
      V_I8(result) = reinterpret_cast<INT_PTR>(window_);
      return S_OK;
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}

}  // namespace tandrel::testing
