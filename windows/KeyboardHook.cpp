// The thread message hook that gives the plug-in's windows their dialog keys.
#include "windows/KeyboardHook.h"

#include "windows/FormWindow.h"

namespace tandrel::ui {
namespace {

// The installed hook. Hooks of one thread run on that thread only, and the
// plug-in's one hook is installed and removed on its windows' thread, so this
// needs no lock (nor thread-local storage, which a library that can be
// unloaded must not leave behind).
KeyboardHook* g_installed = nullptr;

bool IsKey(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST; }

}  // namespace

void KeyboardHook::ActivationChanged(bool active, HWND other) {
  // Closed, the windows are being destroyed: nothing of them is asked.
  if (closed_) return;
  if (active) {
    Install();
  } else if (!forms_.FormOf(other)) {
    Remove();
  }
}

bool KeyboardHook::Install() {
  if (hook_) return true;
  if (closed_ || g_installed) return false;
  // A thread hook whose procedure is in this process: no module handle.
  hook_ = SetWindowsHookExW(WH_GETMESSAGE, &OnGetMessage, nullptr, GetCurrentThreadId());
  if (hook_) g_installed = this;
  return hook_ != nullptr;
}

void KeyboardHook::Close() {
  Remove();
  closed_ = true;
}

void KeyboardHook::Remove() {
  if (!hook_) return;
  UnhookWindowsHookEx(hook_);
  hook_ = nullptr;
  if (g_installed == this) g_installed = nullptr;
}

LRESULT CALLBACK KeyboardHook::OnGetMessage(int code, WPARAM removal, LPARAM lParam) {
  auto* message = reinterpret_cast<MSG*>(lParam);
  // Only a key taken off the queue: one that is only peeked at comes again
  // when it is taken.
  if (code == HC_ACTION && removal == PM_REMOVE && IsKey(message->message) && message->hwnd &&
      g_installed) {
    FormWindow* form = g_installed->forms_.FormOf(GetAncestor(message->hwnd, GA_ROOT));
    // Nothing of the hook's is used after this call: the key's handling may
    // show a message box, whose loop runs this hook again.
    if (form && form->TranslateKey(*message)) {
      message->message = WM_NULL;
      message->wParam = 0;
      message->lParam = 0;
    }
  }
  return CallNextHookEx(nullptr, code, removal, lParam);
}

}  // namespace tandrel::ui
