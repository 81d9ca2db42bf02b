// Popup menus read and answered from within their modal loop (see MenuWatcher.h).
#include "tests/support/MenuWatcher.h"

#include "tests/support/KeyInput.h"
#include "tests/support/WindowTools.h"

namespace tandrel::test_support {
namespace {

constexpr UINT kPollMs = 20;
constexpr wchar_t kMenuClass[] = L"#32768";
#ifndef MN_GETHMENU
constexpr UINT MN_GETHMENU = 0x01E1;
#endif

MenuWatcher* g_armed = nullptr;

HWND OpenMenuWindow() {
  for (HWND window : ProcessWindows(Visibility::Visible)) {
    if (WindowClass(window) == kMenuClass) return window;
  }
  return nullptr;
}

}  // namespace

bool MenuWatcher::Arm(int item, std::function<void(HWND)> whileOpen) {
  if (g_armed && g_armed != this) return false;
  Disarm();
  item_ = item;
  whileOpen_ = std::move(whileOpen);
  opened_ = false;
  items_.clear();
  timer_ = SetTimer(nullptr, 0, kPollMs, &OnTimer);
  if (timer_) g_armed = this;
  return timer_ != 0;
}

void MenuWatcher::Disarm() {
  if (timer_) KillTimer(nullptr, timer_);
  timer_ = 0;
  if (g_armed == this) g_armed = nullptr;
}

void CALLBACK MenuWatcher::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
  MenuWatcher* self = g_armed;
  if (!self) return;
  HWND menu = OpenMenuWindow();
  if (!menu) return;
  self->Disarm();  // once: the answer runs in the menu's loop
  self->Answer(menu);
}

void MenuWatcher::Answer(HWND window) {
  opened_ = true;
  GetWindowRect(window, &place_);
  auto* menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
  const int count = menu ? GetMenuItemCount(menu) : 0;
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
    wchar_t text[128] = {};
    info.dwTypeData = text;
    info.cch = static_cast<UINT>(std::size(text));
    GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
    items_.push_back({text, !(info.fState & MFS_DISABLED), (info.fType & MFT_SEPARATOR) != 0});
  }
  if (whileOpen_) whileOpen_(window);
  if (item_ < 0 || item_ >= count) {
    PostKey(window, WM_KEYDOWN, VK_ESCAPE);
    return;
  }
  // Down moves over the items, separators skipped, from none selected.
  for (int i = 0; i <= item_; ++i) {
    if (!items_[static_cast<size_t>(i)].separator) PostKey(window, WM_KEYDOWN, VK_DOWN);
  }
  PostKey(window, WM_KEYDOWN, VK_RETURN);
}

std::wstring MenuItemName(const std::wstring& text) {
  std::wstring name;
  for (const wchar_t c : text.substr(0, text.find(L'\t'))) {
    if (c != L'&') name += c;
  }
  return name;
}

std::wstring MenuItemKey(const std::wstring& text) {
  const size_t tab = text.find(L'\t');
  return tab == std::wstring::npos ? std::wstring() : text.substr(tab + 1);
}

}  // namespace tandrel::test_support
