// Dialog keys for the plug-in's windows (see DialogKeys.h).
#include "windows/DialogKeys.h"

namespace tandrel::ui {
namespace {

constexpr SHORT kKeyDown = static_cast<SHORT>(0x8000);  // GetKeyState: the key is held

bool Held(int virtualKey) { return (GetKeyState(virtualKey) & kKeyDown) != 0; }

// The control of window that has the focus, or null: the window's own child,
// also when the focus is inside it (the typing box of a combo box).
HWND FocusedControl(HWND window) {
  HWND focus = GetFocus();
  if (!focus || !IsChild(window, focus)) return nullptr;
  while (GetParent(focus) != window) focus = GetParent(focus);
  return focus;
}

// What the control asks for when this key comes (WM_GETDLGCODE with the
// message, as the dialog manager asks).
UINT DialogCode(HWND control, MSG& message) {
  if (!control) return 0;
  return static_cast<UINT>(
      SendMessageW(control, WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&message)));
}

// As a click on the button tells its window.
void Press(HWND window, HWND button) {
  if (!button || !IsWindowEnabled(button) || !IsWindowVisible(button)) return;
  SendMessageW(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
}

// As the dialog manager does, a text box the focus moves to has its whole
// text selected, so typing replaces it.
void MoveFocus(HWND window, bool backwards) {
  HWND next = GetNextDlgTabItem(window, FocusedControl(window), backwards);
  if (!next) return;
  SetFocus(next);
  HWND focus = GetFocus();  // a combo box hands it to its text box
  if (focus && (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)) {
    SendMessageW(focus, EM_SETSEL, 0, -1);
  }
}

// A text box (an edit control, also the one inside a combo box, and a
// number box, which is one too) that can undo what was typed into it.
bool TextCanUndo(HWND control) {
  return control && (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) &&
         SendMessageW(control, EM_CANUNDO, 0, 0) != 0;
}

KeyPress PressOf(const MSG& message) {
  return {static_cast<uint32_t>(message.wParam), Held(VK_CONTROL), Held(VK_SHIFT), Held(VK_MENU)};
}

}  // namespace

EditCommand EditCommandOf(const MSG& message, HWND list) {
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return EditCommand::None;
  HWND focus = GetFocus();
  return CommandForKey(PressOf(message),
                       {.textCanUndo = TextCanUndo(focus), .onList = list && focus == list});
}

bool IsContextMenuKeyUpOf(const MSG& message, HWND list) {
  if (message.message != WM_KEYUP && message.message != WM_SYSKEYUP) return false;
  return IsContextMenuKeyUp(PressOf(message), {.onList = list && GetFocus() == list});
}

bool HandleDialogKey(HWND window, const DialogButtons& buttons, MSG& message) {
  // With Ctrl or Alt held these keys mean something else (Ctrl+Tab types a
  // tab in a text box, Alt+Esc switches windows): the system's processing.
  if (message.message == WM_KEYDOWN && !Held(VK_CONTROL) && !Held(VK_MENU)) {
    HWND focus = FocusedControl(window);
    switch (message.wParam) {
      case VK_TAB:
        MoveFocus(window, Held(VK_SHIFT));
        return true;
      case VK_RETURN: {
        const UINT code = DialogCode(focus, message);
        // An open drop-down list, or a text box that takes new lines.
        if (code & DLGC_WANTMESSAGE) break;
        const bool onPushButton = (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
        Press(window, onPushButton ? focus : buttons.enter);
        return true;
      }
      case VK_ESCAPE: {
        const UINT code = DialogCode(focus, message);
        // An open drop-down list closes. A multi-line text box asks for
        // every key, Esc included; there Esc leaves the window as anywhere.
        if ((code & DLGC_WANTMESSAGE) && !(code & DLGC_HASSETSEL)) break;
        Press(window, buttons.escape);
        return true;
      }
      default:
        break;
    }
  }
  return IsDialogMessageW(window, &message) != FALSE;
}

}  // namespace tandrel::ui
