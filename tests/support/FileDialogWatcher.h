// FileDialogWatcher: while it lives, every open or save dialog opened on the
// creating thread is recorded (caption, the folder it starts in, its file
// type filter, the file name it offers) and answered as a user would: the
// next queued path typed into the file name box and OK pressed, or Cancel
// pressed when nothing is queued. Watches through a WH_CBT hook: a dialog
// is answered once it is activated, or once it is shown should its
// activation not come.
#pragma once

#include <windows.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace tandrel::test_support {

class FileDialogWatcher {
 public:
  struct Dialog {
    std::wstring caption;
    std::wstring folder;       // where it starts
    std::wstring filter;       // the file type box's shown entry
    int filterCount = 0;       // entries in the file type box
    std::wstring offeredName;  // what the file name box held
    bool answered = false;     // true: a path and OK; false: Cancel
  };

  FileDialogWatcher();
  ~FileDialogWatcher();
  FileDialogWatcher(const FileDialogWatcher&) = delete;
  FileDialogWatcher& operator=(const FileDialogWatcher&) = delete;

  bool Watching() const { return hook_ != nullptr; }
  // The next dialog gets path (a Windows path) and OK.
  void Answer(const std::wstring& path) { answers_.push_back(path); }
  // The next dialog is cancelled (also what happens with nothing queued).
  void Cancel() { answers_.push_back(std::nullopt); }
  const std::vector<Dialog>& Dialogs() const { return dialogs_; }

  // Opens an open (or save) dialog of the kind the plug-in opens (its filter
  // and flags), without the plug-in, for a watcher to answer; whether it
  // was answered with a file.
  static bool OpenLikeThePlugin(bool save);

 private:
  static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);
  static void CALLBACK HandlePending(HWND, UINT, UINT_PTR timer, DWORD);
  static void CALLBACK LookAtCreated(HWND, UINT, UINT_PTR timer, DWORD);
  static bool IsFileDialog(HWND window);
  void Handle(HWND dialog);

  HHOOK hook_ = nullptr;
  std::deque<std::optional<std::wstring>> answers_;
  std::vector<Dialog> dialogs_;
  std::vector<HWND> seen_;
};

}  // namespace tandrel::test_support
