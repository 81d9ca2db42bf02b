// FormWindow: the frame shared by the plug-in's windows: a top-level window of
// a client size given in twips (fixed, or the smallest of a window that
// grows), with the plug-in's icon, created hidden and without owner (but for
// the find box, which the configuration window owns), that hides itself
// (keeping its controls) when closed from the title bar. Like a dialog box it
// hands the focus it gets to the control that had it last (at first, its
// first tab stop) and takes the dialog keys (see DialogKeys.h). Subclasses
// create their controls and handle messages.
#pragma once

#include <windows.h>

#include <vector>

#include "win32/UniqueHandle.h"
#include "windows/DialogKeys.h"
#include "windows/KeyboardHook.h"

namespace tandrel::ui {

// Screen pixels per inch (horizontal), read once.
int ScreenDpi();
// Twips to pixels at the screen's DPI.
int Twips(int twips);

// The style of a window of fixed size: caption, system menu, minimise box.
inline constexpr DWORD kFixedFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
// The style of a window that grows: a sizing frame and a maximise box too.
inline constexpr DWORD kGrowingFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

// What a window gets from its owner. runningHandlers counts the handlers of
// the owner's windows running on the stack; keyboard is on while one of the
// owner's windows is active. Both must outlive the window.
struct FormFrame {
  HINSTANCE instance;  // the DLL whose resources and window classes the window uses
  int& runningHandlers;
  KeyboardHook& keyboard;
};

class FormWindow {
 public:
  explicit FormWindow(const FormFrame& frame)
      : instance_(frame.instance),
        runningHandlers_(frame.runningHandlers),
        keyboard_(frame.keyboard) {}
  virtual ~FormWindow();
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  bool visible() const { return hwnd_ && IsWindowVisible(hwnd_); }
  void Show();
  void Hide();
  void Destroy();
  // Whether the window was shown in this session: from then on it keeps the
  // place it has (the user's), and is not placed again.
  bool shownBefore() const { return shownBefore_; }

  // A key message for this window or one of its controls, taken off the
  // host's queue: given the dialog keys. True when handled, so the caller
  // neither translates nor dispatches it. Counts as a running handler.
  bool TranslateKey(MSG& message);

 protected:
  HINSTANCE instance() const { return instance_; }
  // Creates the window, hidden, then calls CreateControls. className must be
  // unique per window kind. A window with an owner stays in front of it.
  HRESULT CreateForm(const wchar_t* className, const wchar_t* caption, int clientTwipsWidth,
                     int clientTwipsHeight, DWORD style, HWND owner = nullptr);
  virtual HRESULT CreateControls() = 0;
  // Return true when handled (result in *result).
  virtual bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) = 0;
  // A key message for the window or a control, before the dialog keys: true
  // when it was the window's own command (undo, redo) and was run.
  virtual bool HandleCommandKey(const MSG&) { return false; }

  // A child control at a place and size given in twips.
  HWND AddControl(const wchar_t* className, const wchar_t* text, DWORD style, int left, int top,
                  int width, int height, int id);
  // Gives every text of the window the room it needs in its font (see
  // TextFit.h); call when the controls are made and after a text changed.
  void FitTexts();
  // The next Show maximises the window (a kept maximised window).
  void OpenMaximized(bool maximized) { openMaximized_ = maximized; }
  // The buttons Enter and Esc press (see DialogButtons); none unless set.
  void SetDialogButtons(const DialogButtons& buttons) { dialogButtons_ = buttons; }

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // Runs handler (returning whether it handled the message) as a running
  // handler of the owner's, so the window stays meanwhile; an exception counts
  // as handled, as no exception may unwind through the host's message loop.
  template <class Handler>
  bool RunHandler(Handler&& handler);
  // Leaving the window: remember the control with the focus.
  void RememberFocus();
  // The window got the focus: hand it to that control, or the first tab stop.
  void PassFocusOn();

  HINSTANCE instance_;
  int& runningHandlers_;
  KeyboardHook& keyboard_;
  HWND hwnd_ = nullptr;
  DialogButtons dialogButtons_;
  HWND lastFocus_ = nullptr;
  bool shownBefore_ = false;
  bool openMaximized_ = false;
  // Smaller fonts FitTexts gave controls; they outlive the window (Destroy).
  std::vector<win32::UniqueFont> fittedFonts_;
};

}  // namespace tandrel::ui
