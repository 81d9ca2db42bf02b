// Records and dismisses the message boxes a thread opens.
#include "tests/support/MessageBoxWatcher.h"

#include <algorithm>
#include <utility>

#include "tests/support/WindowTools.h"

namespace tandrel::test_support {
namespace {

thread_local MessageBoxWatcher* t_watcher = nullptr;

bool IsClass(HWND window, const wchar_t* name) {
  return CompareStringOrdinal(WindowClass(window).c_str(), -1, name, -1, TRUE) == CSTR_EQUAL;
}

bool IsVisibleStyle(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0; }

std::wstring WithoutAmpersands(std::wstring text) {
  std::erase(text, L'&');
  return text;
}

}  // namespace

MessageBoxWatcher::MessageBoxWatcher() {
  if (t_watcher) return;
  hook_ = SetWindowsHookExW(WH_CBT, &HookProc, nullptr, GetCurrentThreadId());
  if (hook_) t_watcher = this;
}

MessageBoxWatcher::~MessageBoxWatcher() {
  if (!hook_) return;
  UnhookWindowsHookEx(hook_);
  t_watcher = nullptr;
}

int MessageBoxWatcher::OpenBoxDefaultButton() {
  for (HWND box : ProcessWindows()) {
    if (!IsWindowVisible(box) || !IsMessageBox(box)) continue;
    for (HWND button = GetWindow(box, GW_CHILD); button; button = GetWindow(button, GW_HWNDNEXT)) {
      if ((GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
        return GetDlgCtrlID(button);
      }
    }
  }
  return 0;
}

bool MessageBoxWatcher::IsMessageBox(HWND window) {
  if (!IsClass(window, L"#32770")) return false;
  bool hasText = false, hasButton = false;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (IsClass(child, L"Static")) {
      hasText = hasText || !WindowText(child).empty();
    } else if (IsClass(child, L"Button")) {
      const int id = GetDlgCtrlID(child);
      if (!((id >= IDOK && id <= IDCONTINUE) || id == IDHELP)) return false;
      hasButton = hasButton || IsVisibleStyle(child);
    } else {
      return false;
    }
  }
  return hasText && hasButton;
}

void MessageBoxWatcher::Dismiss(HWND box) {
  if (std::find(seen_.begin(), seen_.end(), box) != seen_.end()) return;
  Box record{WindowText(box), {}, {}, 0};
  HWND ok = nullptr, first = nullptr, answer = nullptr;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsVisibleStyle(child)) continue;
    if (IsClass(child, L"Static")) {
      const std::wstring text = WindowText(child);
      if (text.empty()) continue;
      if (!record.text.empty()) record.text += L'\n';
      record.text += text;
    } else if (GetDlgCtrlID(child) != IDHELP) {
      if (!first) first = child;
      if (GetDlgCtrlID(child) == IDOK) ok = child;
      if (nextAnswer_ != 0 && GetDlgCtrlID(child) == nextAnswer_) answer = child;
    }
  }
  const HWND press = answer ? answer : ok ? ok : first;
  nextAnswer_ = 0;
  if (!press) return;
  record.pressed = WithoutAmpersands(WindowText(press));
  record.pressedId = GetDlgCtrlID(press);
  seen_.push_back(box);
  boxes_.push_back(record);
  if (pendingAction_) {
    // A thread timer: the box's modal loop dispatches it once the box is up.
    waitingBox_ = box;
    waitingButton_ = press;
    waitingId_ = record.pressedId;
    if (SetTimer(nullptr, 0, 0, &RunPendingAction)) return;
    pendingAction_ = nullptr;
  }
  Press(box, record.pressedId, press);
}

void MessageBoxWatcher::Press(HWND box, int id, HWND button) {
  // Posted, so the box's own modal loop handles it as a click on the button.
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void CALLBACK MessageBoxWatcher::RunPendingAction(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  MessageBoxWatcher* watcher = t_watcher;
  if (!watcher || !watcher->pendingAction_) return;
  const std::function<void()> action = std::exchange(watcher->pendingAction_, nullptr);
  try {
    action();
  } catch (...) {
    // A failing action must not keep the box open.
  }
  Press(watcher->waitingBox_, watcher->waitingId_, watcher->waitingButton_);
}

LRESULT CALLBACK MessageBoxWatcher::HookProc(int code, WPARAM wParam, LPARAM lParam) {
  MessageBoxWatcher* watcher = t_watcher;
  if (code == HCBT_ACTIVATE && watcher) {
    const HWND window = reinterpret_cast<HWND>(wParam);
    if (IsMessageBox(window)) {
      try {
        watcher->Dismiss(window);
      } catch (...) {
        // Out of memory while recording: the box stays for the user.
      }
    }
  } else if (code == HCBT_DESTROYWND && watcher) {
    std::erase(watcher->seen_, reinterpret_cast<HWND>(wParam));
  }
  return CallNextHookEx(watcher ? watcher->hook_ : nullptr, code, wParam, lParam);
}

}  // namespace tandrel::test_support
