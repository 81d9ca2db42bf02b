// MessageBoxWatcher: while it lives, every message box opened on the
// creating thread is recorded (caption, text, the button pressed) and
// dismissed at once by pressing OK, or its first button when it has no OK,
// so a modal box never blocks a test or the headless host. It watches
// through a WH_CBT hook on that thread; one watcher per thread at a time.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace tandrel::test_support {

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
  // The id of the default button (the one Enter presses) of the message box
  // of this process that is open, or 0.
  static int OpenBoxDefaultButton();

  // The next box stays open until action has run from within the box's own
  // message loop, as a user's clicks elsewhere would while it is up; then it
  // is dismissed as usual.
  void WhileNextBoxIsOpen(std::function<void()> action) { pendingAction_ = std::move(action); }
  // The next box is answered with the button of this id (IDNO, IDCANCEL...)
  // where it has one, instead of OK or its first button.
  void AnswerNextWith(int id) { nextAnswer_ = id; }

 private:
  static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);
  static void CALLBACK RunPendingAction(HWND, UINT, UINT_PTR timer, DWORD);
  void Dismiss(HWND box);
  static void Press(HWND box, int id, HWND button);

  HHOOK hook_ = nullptr;
  std::vector<Box> boxes_;
  std::vector<HWND> seen_;  // boxes already dismissed (activation can repeat)
  std::function<void()> pendingAction_;
  // The box waiting for pendingAction_, and the button that then dismisses it.
  HWND waitingBox_ = nullptr;
  HWND waitingButton_ = nullptr;
  int waitingId_ = 0;
  int nextAnswer_ = 0;  // 0: OK or the first button
};

}  // namespace tandrel::test_support
