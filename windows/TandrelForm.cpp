// The tool window: switch, activity lamp and "Exit".
#include "windows/TandrelForm.h"

#include "win32/HResult.h"
#include "windows/ShownText.h"

namespace tandrel::ui {
namespace {

enum ControlId : int { kActiveId = 101, kActivityId, kLabel1Id, kEndeId };
constexpr UINT_PTR kLampTimerId = 1;
constexpr wchar_t kClassName[] = L"tandrel.TandrelForm";
// Client area, in twips.
constexpr int kClientWidth = 1680;
constexpr int kClientHeight = 1200;

}  // namespace

TandrelForm::TandrelForm(const FormFrame& frame, PluginState& state)
    : FormWindow(frame), state_(state) {}

// The window goes before the lamp's brush that it paints with.
TandrelForm::~TandrelForm() { Destroy(); }

HRESULT TandrelForm::Create() {
  return CreateForm(kClassName, ShownText(TextId::ToolCaption), kClientWidth, kClientHeight,
                    kFixedFormStyle);
}

HRESULT TandrelForm::CreateControls() {
  active_ = AddControl(L"BUTTON", ShownText(TextId::ActiveBox),
                       BS_AUTOCHECKBOX | WS_TABSTOP | WS_DISABLED, 120, 120, 972, 252, kActiveId);
  activity_ = AddControl(L"STATIC", L"", SS_LEFT, 120, 480, 252, 252, kActivityId);
  label1_ = AddControl(L"STATIC", ShownText(TextId::ActivityLabel), SS_LEFT, 480, 480, 732, 252,
                       kLabel1Id);
  ende_ = AddControl(L"BUTTON", ShownText(TextId::ExitButton), BS_PUSHBUTTON | WS_TABSTOP, 360, 840,
                     852, 252, kEndeId);
  if (!active_ || !activity_ || !label1_ || !ende_) return win32::LastErrorAsHResult();
  PaintLamp(kLampInitialColor);
  FitTexts();
  return lampBrush_ ? S_OK : E_OUTOFMEMORY;
}

void TandrelForm::Light() {
  if (lit_) return;  // already green and the timer is running
  lit_ = true;
  PaintLamp(kActivityOnColor);
  SetTimer(hwnd(), kLampTimerId, kLampPeriodMs, nullptr);
}

void TandrelForm::PaintLamp(COLORREF color) {
  win32::UniqueBrush brush(CreateSolidBrush(color));
  if (!brush) return;
  lampBrush_ = std::move(brush);
  lampColor_ = color;
  if (activity_) InvalidateRect(activity_, nullptr, TRUE);
}

void TandrelForm::ApplySwitch(const SwitchUpdate& update) {
  if (!active_) return;
  EnableWindow(active_, update.enabled);
  if (update.uncheck) SendMessageW(active_, BM_SETCHECK, BST_UNCHECKED, 0);
}

void TandrelForm::SetSwitchChecked(bool checked) {
  if (active_) SendMessageW(active_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool TandrelForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) != BN_CLICKED) return false;
      if (LOWORD(wParam) == kActiveId) {
        state_.PluginActive = SendMessageW(active_, BM_GETCHECK, 0, 0) == BST_CHECKED;
      } else if (LOWORD(wParam) == kEndeId) {
        Hide();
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
      *result = reinterpret_cast<LRESULT>(lampBrush_.get());
      return true;
    default:
      return false;
  }
}

}  // namespace tandrel::ui
