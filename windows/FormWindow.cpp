// The frame shared by the plug-in's windows (see FormWindow.h).
#include "windows/FormWindow.h"

#include <utility>

#include "layout/Twips.h"
#include "win32/HResult.h"
#include "windows/ResourceIds.h"
#include "windows/TextFit.h"

namespace tandrel::ui {

int ScreenDpi() {
  static const int dpi = [] {
    HDC screen = GetDC(nullptr);
    const int value = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    return value > 0 ? value : 96;
  }();
  return dpi;
}

int Twips(int twips) { return layout::TwipsToPixels(twips, ScreenDpi()); }

FormWindow::~FormWindow() { Destroy(); }

void FormWindow::Show() {
  if (!hwnd_) return;
  ShowWindow(hwnd_, std::exchange(openMaximized_, false) ? SW_SHOWMAXIMIZED : SW_SHOW);
  shownBefore_ = true;
  SetForegroundWindow(hwnd_);
}

void FormWindow::Hide() {
  if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
}

void FormWindow::Destroy() {
  if (HWND hwnd = hwnd_) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    hwnd_ = nullptr;
    DestroyWindow(hwnd);
  }
}

HRESULT FormWindow::CreateForm(const wchar_t* className, const wchar_t* caption,
                               int clientTwipsWidth, int clientTwipsHeight, DWORD style,
                               HWND owner) {
  HINSTANCE instance = instance_;
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  if (!GetClassInfoExW(instance, className, &existing)) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(TANDREL_ICON_WINDOW));
    wc.hIconSm = wc.hIcon;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = className;
    if (!RegisterClassExW(&wc)) return win32::LastErrorAsHResult();
  }
  RECT frame{0, 0, Twips(clientTwipsWidth), Twips(clientTwipsHeight)};
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  HWND hwnd = CreateWindowExW(0, className, caption, style, CW_USEDEFAULT, CW_USEDEFAULT,
                              frame.right - frame.left, frame.bottom - frame.top, owner, nullptr,
                              instance, this);
  if (!hwnd) return win32::LastErrorAsHResult();
  const HRESULT hr = CreateControls();
  if (FAILED(hr)) Destroy();
  return hr;
}

HWND FormWindow::AddControl(const wchar_t* className, const wchar_t* text, DWORD style, int left,
                            int top, int width, int height, int id) {
  HWND control = CreateWindowExW(
      0, className, text, WS_CHILD | WS_VISIBLE | style, Twips(left), Twips(top), Twips(width),
      Twips(height), hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
  if (control) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
  }
  return control;
}

void FormWindow::FitTexts() {
  if (hwnd_) ui::FitTexts(hwnd_, fittedFonts_);
}

template <class Handler>
bool FormWindow::RunHandler(Handler&& handler) {
  ++runningHandlers_;
  bool handled = true;
  try {
    handled = handler();
  } catch (...) {
    handled = true;  // whatever ran of it, the message is not handled twice
  }
  --runningHandlers_;
  return handled;
}

bool FormWindow::TranslateKey(MSG& message) {
  if (!hwnd_) return false;
  return RunHandler(
      [&] { return HandleCommandKey(message) || HandleDialogKey(hwnd_, dialogButtons_, message); });
}

void FormWindow::RememberFocus() {
  if (HWND focus = GetFocus(); focus && IsChild(hwnd_, focus)) lastFocus_ = focus;
}

void FormWindow::PassFocusOn() {
  HWND target = lastFocus_;
  if (!target || !IsChild(hwnd_, target) || !IsWindowEnabled(target) || !IsWindowVisible(target)) {
    target = GetNextDlgTabItem(hwnd_, nullptr, FALSE);
  }
  if (target) SetFocus(target);
}

LRESULT CALLBACK FormWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self) {
    if (message == WM_CLOSE) {
      // Closing from the title bar hides the window and keeps its controls,
      // so nothing shown in it can drift from the plug-in's state.
      self->Hide();
      return 0;
    }
    if (message == WM_SETFOCUS) {
      self->PassFocusOn();
      return 0;
    }
    // Then on to the system, which gives the window the focus on activation.
    if (message == WM_ACTIVATE) {
      const bool active = LOWORD(wParam) != WA_INACTIVE;
      if (!active) self->RememberFocus();
      self->keyboard_.ActivationChanged(active, reinterpret_cast<HWND>(lParam));
    }
    // While the handler runs (a message box in it runs a message loop of its
    // own), its owner must not destroy the window.
    LRESULT result = 0;
    if (self->RunHandler([&] { return self->HandleMessage(message, wParam, lParam, &result); })) {
      return result;
    }
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace tandrel::ui
