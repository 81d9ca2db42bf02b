// MenuWatcher: a popup menu (a context menu, class #32768) opened on the
// creating thread while it is armed is read (its items' texts and whether
// they can be chosen, and where it opened) and then answered as a person
// does with the keyboard: Down to the item wanted, Enter; or Esc to close
// it without a choice. It watches with a thread timer, which the menu's own
// modal loop runs; one watcher per thread at a time.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace tandrel::test_support {

class MenuWatcher {
 public:
  struct Item {
    std::wstring text;  // as the menu holds it, '&' and the tab before the key included
    bool enabled = false;
    bool separator = false;
  };
  // Choose with item (an index into the menu's items, separators counted);
  // kCloseMenu closes the menu without a choice.
  static constexpr int kCloseMenu = -1;

  MenuWatcher() = default;
  ~MenuWatcher() { Disarm(); }
  MenuWatcher(const MenuWatcher&) = delete;
  MenuWatcher& operator=(const MenuWatcher&) = delete;

  // The next menu opened is read, whileOpen runs with its window (a picture,
  // say), then item is chosen. Arm before what opens the menu.
  bool Arm(int item, std::function<void(HWND menu)> whileOpen = {});
  void Disarm();
  // From whileOpen: choose item instead of the one armed with.
  void Choose(int item) { item_ = item; }

  bool Opened() const { return opened_; }
  const std::vector<Item>& Items() const { return items_; }
  RECT Place() const { return place_; }  // the menu's window, screen pixels

 private:
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR timer, DWORD);
  void Answer(HWND menu);

  UINT_PTR timer_ = 0;
  int item_ = kCloseMenu;
  std::function<void(HWND)> whileOpen_;
  bool opened_ = false;
  std::vector<Item> items_;
  RECT place_{};
};

// The text of a menu item as shown ("&Undo\tCtrl+Z" is "Undo", its key "Ctrl+Z").
std::wstring MenuItemName(const std::wstring& text);
std::wstring MenuItemKey(const std::wstring& text);

}  // namespace tandrel::test_support
