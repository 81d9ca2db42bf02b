// Records and answers the open and save dialogs a thread opens.
#include "tests/support/FileDialogWatcher.h"

#include <commdlg.h>
#include <dlgs.h>

#include <algorithm>

#include "tests/support/WindowTools.h"

namespace tandrel::test_support {
namespace {

thread_local FileDialogWatcher* t_watcher = nullptr;
thread_local std::vector<HWND> t_answered;
thread_local std::vector<HWND> t_pending;
// Dialogs made on this thread that were not yet seen as shown file dialogs.
thread_local std::vector<HWND> t_created;
constexpr UINT kSettleMilliseconds = 50;
// How often a dialog made but not yet recognised is looked at again.
constexpr UINT kLookAgainMilliseconds = 100;
constexpr DWORD kPathCapacity = 32768;
// A dialog still open this long after its answer (say, the typed name was a
// folder and it went there) is cancelled, so a test never hangs on it.
constexpr UINT kLeftoverMilliseconds = 3000;

void CALLBACK CancelLeftovers(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  for (HWND dialog : t_answered) {
    if (IsWindow(dialog)) PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  }
  t_answered.clear();
}

std::wstring ControlText(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  return control ? WindowText(control) : std::wstring();
}

}  // namespace

FileDialogWatcher::FileDialogWatcher() {
  if (t_watcher) return;
  hook_ = SetWindowsHookExW(WH_CBT, &HookProc, nullptr, GetCurrentThreadId());
  if (hook_) t_watcher = this;
}

FileDialogWatcher::~FileDialogWatcher() {
  if (!hook_) return;
  UnhookWindowsHookEx(hook_);
  t_watcher = nullptr;
}

bool FileDialogWatcher::OpenLikeThePlugin(bool save) {
  std::wstring buffer(MAX_PATH, L'\0');
  OPENFILENAMEW box{};
  box.lStructSize = sizeof(box);
  box.lpstrFilter = L"Tandrel (*.dmxChannelTandrel)\0*.dmxChannelTandrel\0";
  box.nFilterIndex = 1;
  box.lpstrFile = buffer.data();
  box.nMaxFile = MAX_PATH;
  box.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  return (save ? GetSaveFileNameW(&box) : GetOpenFileNameW(&box)) != FALSE;
}

bool FileDialogWatcher::IsFileDialog(HWND window) {
  // An explorer-style file dialog: a dialog with a file type box and a file name field.
  return WindowClass(window) == L"#32770" && GetDlgItem(window, cmb1) &&
         (GetDlgItem(window, cmb13) || GetDlgItem(window, edt1));
}

void FileDialogWatcher::Handle(HWND dialog) {
  if (std::find(seen_.begin(), seen_.end(), dialog) != seen_.end()) return;
  seen_.push_back(dialog);
  Dialog record;
  record.caption = WindowText(dialog);
  std::wstring folder(kPathCapacity, L'\0');
  const LRESULT length = SendMessageW(dialog, CDM_GETFOLDERPATH, kPathCapacity,
                                      reinterpret_cast<LPARAM>(folder.data()));
  if (length > 0) record.folder.assign(folder.c_str());
  HWND types = GetDlgItem(dialog, cmb1);
  record.filter = WindowText(types);
  record.filterCount = static_cast<int>(SendMessageW(types, CB_GETCOUNT, 0, 0));
  const int nameId = GetDlgItem(dialog, cmb13) ? cmb13 : edt1;
  record.offeredName = ControlText(dialog, nameId);

  std::optional<std::wstring> answer;
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  record.answered = answer.has_value();
  dialogs_.push_back(record);
  if (answer) {
    SetDlgItemTextW(dialog, nameId, answer->c_str());
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    t_answered.push_back(dialog);
    SetTimer(nullptr, 0, kLeftoverMilliseconds, &CancelLeftovers);
  } else {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  }
}

// A dialog is answered once it is activated; should its activation not be
// seen (slow machines have shown a dialog left open), it is answered too once
// it is shown, from a timer that looks at the dialogs made until they are
// gone or answered.
LRESULT CALLBACK FileDialogWatcher::HookProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && t_watcher) {
    HWND window = reinterpret_cast<HWND>(wParam);
    if (WindowClass(window) == L"#32770") {
      t_created.push_back(window);
      SetTimer(nullptr, 0, kLookAgainMilliseconds, &LookAtCreated);
    }
  } else if (code == HCBT_ACTIVATE && t_watcher) {
    HWND window = reinterpret_cast<HWND>(wParam);
    if (IsFileDialog(window)) {
      // Its lists are filled once it runs: look at it from its own message loop.
      t_pending.push_back(window);
      SetTimer(nullptr, 0, kSettleMilliseconds, &HandlePending);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void CALLBACK FileDialogWatcher::LookAtCreated(HWND, UINT, UINT_PTR timer, DWORD) {
  std::erase_if(t_created, [](HWND dialog) { return !IsWindow(dialog); });
  std::vector<HWND> shown;
  for (HWND dialog : t_created) {
    if (IsWindowVisible(dialog) && IsFileDialog(dialog)) shown.push_back(dialog);
  }
  std::erase_if(t_created, [&](HWND dialog) {
    return std::find(shown.begin(), shown.end(), dialog) != shown.end();
  });
  if (t_created.empty() || !t_watcher) KillTimer(nullptr, timer);
  for (HWND dialog : shown) {
    if (t_watcher) t_watcher->Handle(dialog);
  }
}

void CALLBACK FileDialogWatcher::HandlePending(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  std::vector<HWND> pending;
  pending.swap(t_pending);
  for (HWND dialog : pending) {
    if (t_watcher && IsWindow(dialog)) t_watcher->Handle(dialog);
  }
}

}  // namespace tandrel::test_support
