// The find box (see FindBox.h).
#include "windows/FindBox.h"

#include <array>
#include <cstdint>
#include <vector>

#include "layout/WindowPlacement.h"
#include "mirror/EditKeys.h"
#include "mirror/RouteFind.h"
#include "win32/HResult.h"
#include "win32/WideText.h"
#include "win32/WindowText.h"
#include "windows/DialogKeys.h"
#include "windows/ShownText.h"

namespace tandrel::ui {
namespace {

enum ControlId : int {
  kTextId = 301,
  kFindId,
  kCloseId,
  kLabelId,
};
constexpr wchar_t kClassName[] = L"tandrel.FindBox";
// Twips: a label above the text field and "Find", the line that says what
// was found beside "Close" below them.
constexpr int kClientWidth = 4200, kClientHeight = 1320;
constexpr int kMargin = 120, kButtonWidth = 1080, kButtonHeight = 372;
constexpr int kFieldWidth = kClientWidth - 3 * kMargin - kButtonWidth;
constexpr int kButtonLeft = kClientWidth - kMargin - kButtonWidth;
constexpr int kLabelTop = 96, kLabelHeight = 252;
constexpr int kFieldTop = 372, kFieldHeight = 336;
constexpr int kLowerTop = 828;

layout::Box BoxOf(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

}  // namespace

FindBox::FindBox(const FormFrame& frame, FoundLines& lines) : FormWindow(frame), lines_(lines) {}

FindBox::~FindBox() { Destroy(); }

HRESULT FindBox::Create() {
  return CreateForm(kClassName, ShownText(TextId::FindCaption), kClientWidth, kClientHeight,
                    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, lines_.Window());
}

HRESULT FindBox::CreateControls() {
  // Created in tab order; the labels, which take no focus, come last.
  text_ = AddControl(L"EDIT", L"", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, kMargin, kFieldTop,
                     kFieldWidth, kFieldHeight, kTextId);
  HWND find = AddControl(L"BUTTON", ShownText(TextId::FindButton), BS_DEFPUSHBUTTON | WS_TABSTOP,
                         kButtonLeft, kFieldTop - (kButtonHeight - kFieldHeight) / 2, kButtonWidth,
                         kButtonHeight, kFindId);
  HWND close = AddControl(L"BUTTON", ShownText(TextId::CloseButton), BS_PUSHBUTTON | WS_TABSTOP,
                          kButtonLeft, kLowerTop, kButtonWidth, kButtonHeight, kCloseId);
  HWND label = AddControl(L"STATIC", ShownText(TextId::FindLabel), SS_LEFT, kMargin, kLabelTop,
                          kFieldWidth, kLabelHeight, kLabelId);
  status_ =
      AddControl(L"STATIC", L"", SS_LEFT, kMargin, kLowerTop + (kButtonHeight - kLabelHeight) / 2,
                 kFieldWidth, kLabelHeight, kLabelId);
  for (HWND control : {text_, find, close, label, status_}) {
    if (!control) return win32::LastErrorAsHResult();
  }
  SetDialogButtons({find, close});
  FitTexts();
  return S_OK;
}

bool FindBox::HandleMessage(UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return false;
  if (LOWORD(wParam) == kFindId) {
    OnFind();
  } else if (LOWORD(wParam) == kCloseId) {
    OnClose();
  } else {
    return false;
  }
  *result = 0;
  return true;
}

bool FindBox::HandleCommandKey(const MSG& message) {
  switch (EditCommandOf(message)) {
    case EditCommand::Find:
      ShowWithTextSelected();
      return true;
    case EditCommand::FindNext:
      FindNext();
      return true;
    default:
      return false;  // the routes' undo and the rest are the configuration window's
  }
}

void FindBox::ShowWithTextSelected() {
  if (!hwnd()) return;
  if (!placed_) {
    // Beside the configuration window, within the work area it is on.
    RECT conf{}, own{};
    GetWindowRect(lines_.Window(), &conf);
    GetWindowRect(hwnd(), &own);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (GetMonitorInfoW(MonitorFromWindow(lines_.Window(), MONITOR_DEFAULTTONEAREST), &monitor)) {
      const std::array<layout::Box, 1> shown{BoxOf(conf)};
      const layout::Box place = layout::PlaceBeside(BoxOf(monitor.rcWork), BoxOf(conf), shown,
                                                    {own.right - own.left, own.bottom - own.top})
                                    .box;
      SetWindowPos(hwnd(), nullptr, place.left, place.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    placed_ = true;
  }
  Show();
  SetFocus(text_);
  SendMessageW(text_, EM_SETSEL, 0, -1);
}

void FindBox::FindNext() {
  const std::u16string text = TypedText();
  if (text.find_first_not_of(u' ') == std::u16string::npos) {
    ShowWithTextSelected();
    return;
  }
  int32_t line = -1;
  const std::vector<int32_t> found = lines_.FocusNextFound(text, line);
  Say(line < 0 ? FindSummary(text, 0) : FindPositionText(found, line));
}

void FindBox::OnFind() {
  const std::u16string text = TypedText();
  Say(FindSummary(text, lines_.SelectFound(text).size()));
}

void FindBox::OnClose() {
  Hide();
  lines_.FocusList();
}

std::u16string FindBox::TypedText() const { return win32::WindowText(text_); }

void FindBox::Say(const std::u16string& text) {
  SetWindowTextW(status_, win32::Wide(text));
  FitTexts();
}

}  // namespace tandrel::ui
