// Keys typed through the host's plain message loop (see KeyInput.h).
#include "tests/support/KeyInput.h"

#include <iterator>

#include "tests/support/WindowTools.h"

namespace tandrel::test_support {
namespace {

// lParam of a key message: bits 0-15 repeat count, 16-23 scan code, 24 an
// extended key, 30 the key was down before, 31 it is being released.
constexpr LPARAM kRepeatOnce = 1;
constexpr int kScanCodeShift = 16;
constexpr LPARAM kExtendedKey = LPARAM{1} << 24;
constexpr LPARAM kWasDown = LPARAM{1} << 30;
constexpr LPARAM kReleasing = LPARAM{1} << 31;
constexpr BYTE kHeld = 0x80;  // key state: the key is down
// Long enough for the handling of a key to finish, message boxes included.
constexpr DWORD kKeyTimeoutMs = 2000;

// The keys of the cursor block, which a keyboard sends as extended keys.
bool IsExtended(UINT virtualKey) {
  switch (virtualKey) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
    case VK_INSERT:
    case VK_DELETE:
      return true;
    default:
      return false;
  }
}

// A modifier key (and its left-hand key) held or not in the thread's key state.
void SetHeldState(UINT key, UINT leftKey, bool held) {
  BYTE state[256];
  if (!GetKeyboardState(state)) return;
  const BYTE value = held ? kHeld : 0;
  state[key] = value;
  state[leftKey] = value;
  SetKeyboardState(state);
}

bool QueueEmpty() { return HIWORD(GetQueueStatus(QS_ALLPOSTMESSAGE)) == 0; }

}  // namespace

bool PostKey(HWND window, UINT message, UINT virtualKey) {
  LPARAM lParam = kRepeatOnce | static_cast<LPARAM>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC))
                                    << kScanCodeShift;
  if (IsExtended(virtualKey)) lParam |= kExtendedKey;
  if (message == WM_KEYUP || message == WM_SYSKEYUP) lParam |= kWasDown | kReleasing;
  return PostMessageW(window, message, virtualKey, lParam) != FALSE;
}

bool PressKey(UINT virtualKey, bool shift, bool ctrl) {
  if (!GetFocus()) return false;
  // Each message goes to the window that has the focus when it is sent, as
  // the system routes keyboard input (a Tab moves the focus before its key-up).
  auto send = [](UINT message, UINT key) {
    HWND focus = GetFocus();
    const bool posted = focus && PostKey(focus, message, key);
    PumpUntil(&QueueEmpty, kKeyTimeoutMs);
    return posted;
  };
  const struct {
    bool held;
    UINT key, leftKey;
  } modifiers[] = {{ctrl, VK_CONTROL, VK_LCONTROL}, {shift, VK_SHIFT, VK_LSHIFT}};
  for (const auto& modifier : modifiers) {
    if (!modifier.held) continue;
    SetHeldState(modifier.key, modifier.leftKey, true);
    send(WM_KEYDOWN, modifier.key);
  }
  // F10 is a system key: the system sends it as WM_SYSKEYDOWN and WM_SYSKEYUP.
  const bool system = virtualKey == VK_F10;
  const bool down = send(system ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey);
  send(system ? WM_SYSKEYUP : WM_KEYUP, virtualKey);
  for (auto modifier = std::rbegin(modifiers); modifier != std::rend(modifiers); ++modifier) {
    if (!modifier->held) continue;
    send(WM_KEYUP, modifier->key);
    SetHeldState(modifier->key, modifier->leftKey, false);
  }
  return down;
}

bool TypeCharacters(const std::wstring& text) {
  for (const wchar_t c : text) {
    HWND focus = GetFocus();
    if (!focus || !PostMessageW(focus, WM_CHAR, c, kRepeatOnce)) return false;
    PumpUntil(&QueueEmpty, kKeyTimeoutMs);
  }
  return true;
}

bool PressKeyIn(HWND window, UINT virtualKey) {
  const bool down = PostKey(window, WM_KEYDOWN, virtualKey);
  PumpUntil(&QueueEmpty, kKeyTimeoutMs);
  const bool up = PostKey(window, WM_KEYUP, virtualKey);
  PumpUntil(&QueueEmpty, kKeyTimeoutMs);
  return down && up;
}

}  // namespace tandrel::test_support
