// KeyInput: keys typed as the system delivers them, for the Wine tests and
// the host program. A key goes to the window with this thread's focus as
// posted WM_KEYDOWN and WM_KEYUP messages (scan code, repeat count and
// transition bits in lParam, as the system fills them); the host's plain loop
// (PumpMessages: TranslateMessage, which makes the key-down's WM_CHAR, and
// DispatchMessage, no IsDialogMessage) then runs until they are handled.
// Posted messages leave the thread's key state alone, so a held Shift is set
// in that state for the time of the key (and its own key messages are
// posted around it), as a real Shift would show.
#pragma once

#include <windows.h>

#include <string>

namespace tandrel::test_support {

// Types virtualKey (with Shift held when shift, Ctrl when ctrl) into the
// focused window of this thread. False when no window of this thread has the
// focus. Each message goes to the window with the focus at its time.
// F10 comes as a system key (WM_SYSKEYDOWN, WM_SYSKEYUP), as the system
// sends it.
bool PressKey(UINT virtualKey, bool shift = false, bool ctrl = false);

// Types text into the focused window of this thread as the characters a
// keyboard's keys make (WM_CHAR each, any character: an umlaut as a German
// keyboard types it), through the host's plain loop.
bool TypeCharacters(const std::wstring& text);

// Types virtualKey into window whether or not it has the focus, as a program
// that posts keys to a window of its own does.
bool PressKeyIn(HWND window, UINT virtualKey);

// Posts one key message (WM_KEYDOWN or WM_KEYUP, WM_SYSKEYDOWN or
// WM_SYSKEYUP) for virtualKey to window, its lParam as the system fills it.
bool PostKey(HWND window, UINT message, UINT virtualKey);

}  // namespace tandrel::test_support
