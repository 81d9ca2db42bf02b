// Win32 helpers that drive windows the way a user would.
#include "tests/support/WindowTools.h"

namespace tandrel::test_support {
namespace {

std::wstring WithoutMnemonics(const std::wstring& text) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'&' && i + 1 < text.size()) {
      ++i;  // "&&" stands for one '&'; "&x" for x
    }
    out += text[i];
  }
  return out;
}

bool Matches(Visibility visibility, HWND window) {
  switch (visibility) {
    case Visibility::Visible:
      return IsWindowVisible(window) != FALSE;
    case Visibility::Hidden:
      return IsWindowVisible(window) == FALSE;
    default:
      return true;
  }
}

struct WindowSearch {
  Visibility visibility;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectProcessWindow(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<WindowSearch*>(context);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == GetCurrentProcessId() && Matches(search->visibility, window)) {
    search->found.push_back(window);
  }
  return TRUE;
}

HWND FindDescendantByText(HWND parent, const std::wstring& text) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const std::wstring own = WindowText(child);
    if (own == text || WithoutMnemonics(own) == text) return child;
    if (HWND inner = FindDescendantByText(child, text)) return inner;
  }
  return nullptr;
}

// Sends the mouse messages of a click (or double click) at a point of the
// window's client area, as the system would deliver them.
// keys: MK_SHIFT, MK_CONTROL held during the click.
void SendClick(HWND window, POINT point, bool twice, WPARAM keys = 0) {
  const LPARAM where = MAKELPARAM(point.x, point.y);
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON | keys, where);
  SendMessageW(window, WM_LBUTTONUP, keys, where);
  if (twice) {
    SendMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON | keys, where);
    SendMessageW(window, WM_LBUTTONUP, keys, where);
  }
}

bool ClickListLine(HWND list, int index, bool twice, WPARAM keys = 0) {
  if (!list || index < 0 || index >= ListLineCount(list)) return false;
  SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
  RECT line{};
  if (SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(&line)) == LB_ERR) {
    return false;
  }
  SendClick(list, POINT{line.left + 2, (line.top + line.bottom) / 2}, twice, keys);
  const LONG style = GetWindowLongW(list, GWL_STYLE);
  if (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) {
    return keys != 0 || SendMessageW(list, LB_GETSEL, static_cast<WPARAM>(index), 0) > 0;
  }
  return SelectedListLine(list) == index;
}

}  // namespace

void PumpMessages(DWORD milliseconds) {
  PumpUntil([] { return false; }, milliseconds);
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMilliseconds) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMilliseconds;
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));  // leave it for the caller's loop
        return done();
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (done()) return true;
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return false;
    const DWORD wait = static_cast<DWORD>(deadline - now < 10 ? deadline - now : 10);
    MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

std::vector<HWND> ProcessWindows(Visibility visibility) {
  WindowSearch search{visibility, {}};
  EnumWindows(&CollectProcessWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND FindProcessWindow(const std::wstring& caption, Visibility visibility) {
  for (HWND window : ProcessWindows(visibility)) {
    if (WindowText(window) == caption) return window;
  }
  return nullptr;
}

std::wstring WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return text;
}

std::wstring WindowClass(HWND window) {
  wchar_t name[256];
  const int length = GetClassNameW(window, name, 256);
  return std::wstring(name, static_cast<size_t>(length > 0 ? length : 0));
}

HWND FindChildByText(HWND parent, const std::wstring& text) {
  return parent ? FindDescendantByText(parent, text) : nullptr;
}

HWND FindChildByClass(HWND parent, const std::wstring& className, int index) {
  if (!parent || index < 0) return nullptr;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const std::wstring own = WindowClass(child);
    if (CompareStringOrdinal(own.c_str(), -1, className.c_str(), -1, TRUE) != CSTR_EQUAL) {
      continue;
    }
    if (index-- == 0) return child;
  }
  return nullptr;
}

bool ClickButton(HWND button) {
  if (!button || !IsWindowEnabled(button)) return false;
  SendMessageW(button, BM_CLICK, 0, 0);
  return true;
}

int CheckState(HWND button) { return static_cast<int>(SendMessageW(button, BM_GETCHECK, 0, 0)); }

bool SetChecked(HWND button, bool checked) {
  const int wanted = checked ? BST_CHECKED : BST_UNCHECKED;
  // A three-state box may need two clicks.
  for (int clicks = 0; clicks < 3 && CheckState(button) != wanted; ++clicks) {
    if (!ClickButton(button)) return false;
  }
  return CheckState(button) == wanted;
}

int ListLineCount(HWND list) {
  const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  return count == LB_ERR ? 0 : static_cast<int>(count);
}

std::wstring ListLineText(HWND list, int index) {
  const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == LB_ERR || length <= 0) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT copied = SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index),
                                      reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return text;
}

int SelectedListLine(HWND list) {
  const LONG style = GetWindowLongW(list, GWL_STYLE);
  if (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) {
    // The line with the focus when it is selected, else the first selected.
    if (SendMessageW(list, LB_GETSELCOUNT, 0, 0) <= 0) return -1;
    const LRESULT caret = SendMessageW(list, LB_GETCARETINDEX, 0, 0);
    if (caret >= 0 && SendMessageW(list, LB_GETSEL, static_cast<WPARAM>(caret), 0) > 0) {
      return static_cast<int>(caret);
    }
    int first = -1;
    SendMessageW(list, LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(&first));
    return first;
  }
  const LRESULT index = SendMessageW(list, LB_GETCURSEL, 0, 0);
  return index == LB_ERR ? -1 : static_cast<int>(index);
}

std::vector<int> SelectedListLines(HWND list) {
  const LRESULT count = SendMessageW(list, LB_GETSELCOUNT, 0, 0);
  if (count == LB_ERR) {
    const int one = SelectedListLine(list);
    return one < 0 ? std::vector<int>{} : std::vector<int>{one};
  }
  std::vector<int> lines(static_cast<size_t>(count));
  if (count > 0) {
    SendMessageW(list, LB_GETSELITEMS, lines.size(), reinterpret_cast<LPARAM>(lines.data()));
  }
  return lines;
}

void ClearListSelection(HWND list) {
  SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);  // a list of one selected line
  SendMessageW(list, LB_SETSEL, FALSE, -1);                      // a list of several
}

bool SelectListLine(HWND list, int index) { return ClickListLine(list, index, false); }

bool DoubleClickListLine(HWND list, int index) { return ClickListLine(list, index, true); }

bool ClickListLineWith(HWND list, int index, WPARAM keys) {
  return ClickListLine(list, index, false, keys);
}

bool RightClickListLine(HWND list, int index) {
  if (!list || index >= ListLineCount(list)) return false;
  if (!IsWindowEnabled(GetAncestor(list, GA_ROOT)) || !IsWindowEnabled(list)) return false;
  POINT point{2, 0};
  if (index >= 0) {
    SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    RECT line{};
    if (SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&line)) == LB_ERR) {
      return false;
    }
    point.y = (line.top + line.bottom) / 2;
  } else {
    RECT client{};
    GetClientRect(list, &client);
    point.y = client.bottom - 2;
  }
  const LPARAM where = MAKELPARAM(point.x, point.y);
  SendMessageW(list, WM_RBUTTONDOWN, MK_RBUTTON, where);
  SendMessageW(list, WM_RBUTTONUP, 0, where);
  return true;
}

}  // namespace tandrel::test_support
