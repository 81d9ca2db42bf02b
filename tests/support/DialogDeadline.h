// DialogDeadline: a bound on how long a dialog or message box of this process
// may stay open. A thread of its own looks at the process's windows of the
// dialog class twice a second; one that has been there longer than the
// deadline (shown or not: a dialog created and never shown is the stall it
// exists for) ends the process with kDialogDeadlineExit, after saying which
// step was running and the dialog's caption. A run then never waits in
// silence for an answer nobody gives.
//
// The step is what the run says it is doing (SetStep, or the running test's
// name through DeadlineStepListener, DeadlineListener.h). The deadline is read from
// TANDREL_DIALOG_DEADLINE (seconds) when set, else the given default.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace tandrel::test_support {

// The exit code of a process ended by the deadline.
constexpr UINT kDialogDeadlineExit = 87;
// Long enough for a dialog of an emulated 32-bit run, short against ctest's
// limit of 300 s a test.
constexpr DWORD kDefaultDialogDeadlineSeconds = 120;

// The captions of this process's open dialogs and message boxes (read
// without sending a message, so a blocked window cannot block the reader).
std::vector<std::wstring> OpenDialogCaptions();

// What the run is doing now, for the deadline's message.
void SetStep(const std::string& step);

class DialogDeadline {
 public:
  using Say = std::function<void(const std::string&)>;
  // say receives the message before the process ends (standard error when
  // empty).
  explicit DialogDeadline(DWORD defaultSeconds = kDefaultDialogDeadlineSeconds, Say say = {});
  ~DialogDeadline();
  DialogDeadline(const DialogDeadline&) = delete;
  DialogDeadline& operator=(const DialogDeadline&) = delete;

  DWORD Seconds() const { return seconds_; }

 private:
  static DWORD WINAPI Watch(void* self);

  DWORD seconds_;
  Say say_;
  std::atomic<bool> over_{false};
  HANDLE thread_ = nullptr;
};

}  // namespace tandrel::test_support
