// The tool window: switch, activity lamp, "Exit", and the engine entry.
#include "TandrelForm.h"

#include "HResult.h"
#include "HostServicesClient.h"
#include "PluginState.h"

namespace tandrel::ui {
namespace {

enum ControlId : int { kActiveId = 101, kActivityId, kLabel1Id, kEndeId };
constexpr UINT_PTR kLampTimerId = 1;
constexpr wchar_t kClassName[] = L"tandrel.TandrelForm";
constexpr wchar_t kCaption[] = L"Tandrel";
// Client area and control places, in twips.
constexpr int kClientWidth = 1680;
constexpr int kClientHeight = 1200;

com::ComPtr<TandrelForm> g_instance;

}  // namespace

HRESULT TandrelForm::Instance(com::ComPtr<TandrelForm>& form) {
  if (!g_instance) {
    com::ComPtr<TandrelForm> created = com::ComPtr<TandrelForm>::Attach(TandrelForm::Create());
    if (!created) return E_OUTOFMEMORY;
    TANDREL_RETURN_IF_FAILED(created->CreateForm(
        kClassName, kCaption, kClientWidth, kClientHeight,
        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN));
    g_instance = std::move(created);
  }
  form = g_instance;
  return S_OK;
}

TandrelForm* TandrelForm::Existing() { return g_instance.get(); }

bool TandrelForm::CloseIfIdle() {
  if (!g_instance) return true;
  g_instance->AddRef();
  const ULONG references = g_instance->Release();
  if (references != 1) return false;  // the host still holds the tool object
  if (HWND hwnd = g_instance->hwnd();
      hwnd && GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId()) {
    return false;
  }
  g_instance.reset();
  return true;
}

TandrelForm::~TandrelForm() {
  Destroy();
  if (lampBrush_) DeleteObject(lampBrush_);
}

HRESULT TandrelForm::CreateControls() {
  active_ = AddControl(L"BUTTON", L"   active", BS_AUTOCHECKBOX | WS_TABSTOP | WS_DISABLED, 120,
                       120, 972, 252, kActiveId);
  activity_ = AddControl(L"STATIC", L"", SS_LEFT, 120, 480, 252, 252, kActivityId);
  label1_ = AddControl(L"STATIC", L"activity", SS_LEFT, 480, 480, 732, 252, kLabel1Id);
  ende_ = AddControl(L"BUTTON", L"Exit", BS_PUSHBUTTON | WS_TABSTOP, 360, 840, 852, 252, kEndeId);
  if (!active_ || !activity_ || !label1_ || !ende_) return com::LastErrorAsHResult();
  PaintLamp(kLampInitialColor);
  return lampBrush_ ? S_OK : E_OUTOFMEMORY;
}

HRESULT TandrelForm::doTandrel(int32_t channel, int32_t value) {
  host::StreamPort port;
  PluginState& state = State();
  return state.Engine.Report(state.table(), port, *this, channel, value);
}

void TandrelForm::Light() {
  if (lit_) return;  // already green and the timer is running
  lit_ = true;
  PaintLamp(kActivityOnColor);
  SetTimer(hwnd(), kLampTimerId, kLampPeriodMs, nullptr);
}

void TandrelForm::PaintLamp(COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  if (!brush) return;
  if (lampBrush_) DeleteObject(lampBrush_);
  lampBrush_ = brush;
  lampColor_ = color;
  if (activity_) InvalidateRect(activity_, nullptr, TRUE);
}

void TandrelForm::EnableSwitch(bool enabled) {
  if (active_) EnableWindow(active_, enabled);
}

void TandrelForm::UncheckSwitch() {
  if (active_) SendMessageW(active_, BM_SETCHECK, BST_UNCHECKED, 0);
}

bool TandrelForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) != BN_CLICKED) return false;
      if (LOWORD(wParam) == kActiveId) {
        State().PluginActive = SendMessageW(active_, BM_GETCHECK, 0, 0) == BST_CHECKED;
      } else if (LOWORD(wParam) == kEndeId) {
        FormWindow::Hide();
      } else {
        return false;
      }
      *result = 0;
      return true;
    case WM_TIMER:
      if (wParam != kLampTimerId) return false;
      // The lamp goes dark at the tick after the last lighting; the timer
      // stops until the next report.
      KillTimer(hwnd(), kLampTimerId);
      lit_ = false;
      PaintLamp(kActivityOffColor);
      *result = 0;
      return true;
    case WM_CTLCOLORSTATIC:
      if (reinterpret_cast<HWND>(lParam) != activity_) return false;
      SetBkColor(reinterpret_cast<HDC>(wParam), lampColor_);
      *result = reinterpret_cast<LRESULT>(lampBrush_);
      return true;
    default:
      return false;
  }
}

STDMETHODIMP TandrelForm::Show() {
  FormWindow::Show();
  return S_OK;
}

STDMETHODIMP TandrelForm::Hide() {
  FormWindow::Hide();
  return S_OK;
}

STDMETHODIMP TandrelForm::get_Visible(VARIANT_BOOL* visible) {
  if (!visible) return E_POINTER;
  *visible = FormWindow::visible() ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP TandrelForm::get_hWnd(LONG_PTR* handle) {
  if (!handle) return E_POINTER;
  *handle = reinterpret_cast<LONG_PTR>(hwnd());
  return S_OK;
}

STDMETHODIMP TandrelForm::get_Caption(BSTR* caption) {
  if (!caption) return E_POINTER;
  *caption = SysAllocString(kCaption);
  return *caption ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP TandrelForm::AskToSaveProjectData(VARIANT_BOOL* result) {
  if (!result) return E_POINTER;
  *result = VARIANT_FALSE;
  return S_OK;
}

}  // namespace tandrel::ui
