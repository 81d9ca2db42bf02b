// MessageBoxWatcher: while it lives, every message box opened on the
// creating thread is recorded (caption, text, the button pressed) and
// dismissed at once by pressing OK, or its first button when it has no OK,
// so a modal box never blocks a test or the headless host. It watches
// through a WH_CBT hook on that thread; one watcher per thread at a time.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace tandrel::host {

class MessageBoxWatcher {
 public:
  struct Box {
    std::wstring caption;
    std::wstring text;
    std::wstring pressed;  // the button's text, '&' removed
    int pressedId;         // IDOK, IDYES, ...
  };

  MessageBoxWatcher();
  ~MessageBoxWatcher();
  MessageBoxWatcher(const MessageBoxWatcher&) = delete;
  MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;

  // False when the hook could not be set, or another watcher runs on this thread.
  bool Watching() const { return hook_ != nullptr; }
  const std::vector<Box>& Boxes() const { return boxes_; }
  void Clear() { boxes_.clear(); }

  // Whether window looks like a message box: a dialog with a text and only
  // standard push buttons (IDOK..IDCONTINUE, IDHELP).
  static bool IsMessageBox(HWND window);

 private:
  static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);
  void Dismiss(HWND box);

  HHOOK hook_ = nullptr;
  std::vector<Box> boxes_;
  std::vector<HWND> seen_;  // boxes already dismissed (activation can repeat)
};

}  // namespace tandrel::host
