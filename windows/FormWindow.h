// FormWindow: the frame shared by the plug-in's windows: a top-level window of
// a fixed client size given in twips, with the plug-in's icon, created hidden
// and without owner, that hides itself (keeping its controls) when closed from
// the title bar. Subclasses create their controls and handle messages.
#pragma once

#include <windows.h>

namespace tandrel::ui {

inline constexpr int kTwipsPerInch = 1440;

// Screen pixels per inch (horizontal), read once.
int ScreenDpi();
// Twips to pixels at the screen's DPI.
int Twips(int twips);

class FormWindow {
 public:
  // instance: the DLL whose resources and window classes the window uses.
  // runningHandlers counts, for whoever owns the window, the handlers of its
  // windows running on the stack; it must outlive the window.
  FormWindow(HINSTANCE instance, int& runningHandlers)
      : instance_(instance), runningHandlers_(runningHandlers) {}
  virtual ~FormWindow();
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  bool visible() const { return hwnd_ && IsWindowVisible(hwnd_); }
  void Show();
  void Hide();
  void Destroy();

 protected:
  HINSTANCE instance() const { return instance_; }
  // Creates the window, hidden, then calls CreateControls. className must be
  // unique per window kind.
  HRESULT CreateForm(const wchar_t* className, const wchar_t* caption, int clientTwipsWidth,
                     int clientTwipsHeight, DWORD style);
  virtual HRESULT CreateControls() = 0;
  // Return true when handled (result in *result).
  virtual bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) = 0;

  // A child control at a place and size given in twips.
  HWND AddControl(const wchar_t* className, const wchar_t* text, DWORD style, int left, int top,
                  int width, int height, int id);

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HINSTANCE instance_;
  int& runningHandlers_;
  HWND hwnd_ = nullptr;
};

}  // namespace tandrel::ui
