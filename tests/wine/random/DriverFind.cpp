// The driver's steps of the find box, the list's context menu and the
// configuration window resized, and what they are compared by: the find
// box's text, what it says and where the list's caret went; the menu's
// greyed items; the list and the buttons following the window's edges.
#include "tests/wine/random/Driver.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "host/standin/Text.h"
#include "tests/support/KeyInput.h"
#include "tests/support/MenuWatcher.h"
#include "tests/support/WindowTools.h"
#include "tests/wine/random/ModelTexts.h"

namespace tandrel::random_ops {
namespace {

using test_support::MenuWatcher;

constexpr int32_t kLongestFind = 8;  // characters of a line or a name typed
constexpr DWORD kMenuQuietMs = 100;  // for a menu opened by a key to come and go
constexpr wchar_t kAbsent[] = L"qxz";
// The menu's items as MenuWatcher numbers them, separators counted, in the
// order of Model::MenuItem.
constexpr int kMenuPlaces[Model::kMenuItems] = {0, 1, 2, 4, 5, 7, 8};
constexpr size_t kMenuEntries = 9;  // the items and two separators

bool HighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool LowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// A part of text from start, up to length characters (at least one where
// text has one), a character outside the basic plane not cut in two nor
// typed (so the part can be empty).
std::wstring PartOf(const std::wstring& text, int32_t start, int32_t length) {
  if (text.empty()) return text;
  size_t from = static_cast<size_t>(start) % text.size();
  while (from > 0 && LowSurrogate(text[from])) --from;
  const size_t count = 1 + static_cast<size_t>(length) % kLongestFind;
  std::wstring part;
  for (size_t i = from; i < text.size() && part.size() < count; ++i) {
    if (HighSurrogate(text[i]) || LowSurrogate(text[i])) break;
    part += text[i];
  }
  return part;
}

// Letters' case flipped where mixed's bits say so (ASCII, Latin-1, the
// Cyrillic the names hold), as a person types without minding the case.
std::wstring Mixed(std::wstring text, int32_t mixed) {
  constexpr wchar_t kCaseShift = 0x20;
  constexpr int kBits = 16;
  for (size_t i = 0; i < text.size(); ++i) {
    if (((static_cast<uint32_t>(mixed) >> (i % kBits)) & 1U) == 0) continue;
    wchar_t& c = text[i];
    if ((c >= L'a' && c <= L'z') || (c >= 0x00E0 && c <= 0x00FE && c != 0x00F7) ||
        (c >= 0x0430 && c <= 0x044F)) {
      c = static_cast<wchar_t>(c - kCaseShift);
    } else if ((c >= L'A' && c <= L'Z') || (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) ||
               (c >= 0x0410 && c <= 0x042F)) {
      c = static_cast<wchar_t>(c + kCaseShift);
    }
  }
  return text;
}

// What a person types into the find box for typing, from the lines now.
std::wstring FindText(const Model& m, int32_t typing, int32_t from, int32_t start, int32_t length,
                      int32_t mixed) {
  const auto count = static_cast<int32_t>(m.lines.size());
  const int32_t line = count > 0 ? from % count : -1;
  switch (typing) {
    case Driver::kFindChannel: {
      const std::wstring number = std::to_wstring(from);
      return start % 2 ? L" " + number + L" " : number;
    }
    case Driver::kFindName:
      if (line >= 0 && line < static_cast<int32_t>(m.table.size()) &&
          !m.table[static_cast<size_t>(line)].name.empty()) {
        return Mixed(PartOf(m.table[static_cast<size_t>(line)].name, start, length), mixed);
      }
      [[fallthrough]];
    case Driver::kFindLabel:
      if (line < 0) return Mixed(L"ch", mixed);
      return Mixed(PartOf(m.lines[static_cast<size_t>(line)], start, length), mixed);
    case Driver::kFindAbsent:
      return Mixed(kAbsent, mixed);
    default:
      return L"";
  }
}

// How far control is from window's right edge, and from its bottom edge
// (from its top for a control that stays at the top: "+" and "-").
SIZE GapToEdges(HWND window, HWND control, bool atTop) {
  RECT client{}, own{};
  GetClientRect(window, &client);
  GetWindowRect(control, &own);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&own), 2);
  return {client.right - own.right, atTop ? own.top : client.bottom - own.bottom};
}

std::string SizeText(SIZE size) { return std::to_string(size.cx) + "x" + std::to_string(size.cy); }

}  // namespace

// --- the find box ---------------------------------------------------------------

void Driver::Find(int32_t typing, int32_t from, int32_t start, int32_t length, int32_t mixed) {
  if (!KeyInto(w_.conf, w_.liste, 'F', /*shift=*/false, /*ctrl=*/true)) return;
  model_.OpenFind();
  FindWindows();
  BroughtUp(w_.find);
  if (!w_.findField || GetFocus() != w_.findField) {
    Note("Ctrl+F on the list did not put the focus in the find box's field");
    return;
  }
  const std::wstring text = FindText(model_, typing, from, start, length, mixed);
  if (typing == kFindClear) {
    test_support::PressKey(VK_BACK);
    model_.TypeInFind(L"");
  } else if (typing != kFindKeep && !text.empty()) {
    // Nothing typed (a part of an empty label, say) leaves the field's text.
    test_support::TypeCharacters(text);
    model_.TypeInFind(text);
  }
  test_support::PressKey(VK_RETURN);
  model_.PressFindEnter();
  CompareCaret("Enter in the find box");
}

void Driver::FindNext(bool inBox) {
  const bool wasShown = model_.findVisible;
  const bool pressed = inBox ? KeyInto(w_.find, w_.findField, VK_F3, false, false)
                             : KeyInto(w_.conf, w_.liste, VK_F3, false, false);
  if (!pressed) return;
  model_.PressFindNext();
  FindWindows();  // the box is made at the first F3 too
  if (!wasShown && model_.findVisible) BroughtUp(w_.find);
  CompareCaret("F3");
}

void Driver::CloseFind() {
  if (!KeyInto(w_.find, w_.findField, VK_ESCAPE, false, false)) return;
  model_.CloseFind();
  BroughtUp(w_.conf);
  if (IsWindowEnabled(w_.conf) && GetFocus() != w_.liste)
    Note("Esc in the find box left the focus elsewhere than on the list");
}

// Esc closes the box, as "Close" does; Enter finds, as "Find" does, but on
// "Close"; a key in the field changes its text as the system's edit field
// says (the model takes it).
void Driver::KeyInFind(UINT virtualKey, HWND focus) {
  const bool escape = virtualKey == VK_ESCAPE;
  const bool enter = virtualKey == VK_RETURN;
  const bool press = enter || virtualKey == VK_SPACE;
  model_.TypeInFind(test_support::WindowText(w_.findField));
  if (escape || (press && focus == w_.findClose)) {
    model_.CloseFind();
    BroughtUp(w_.conf);
  } else if (enter || (press && focus == w_.findButton)) {
    model_.PressFindEnter();
  }
}

void Driver::CompareCaret(const char* after) {
  const auto caret = static_cast<int32_t>(SendMessageW(w_.liste, LB_GETCARETINDEX, 0, 0));
  if (!model_.lines.empty() && caret != model_.caret) {
    Note(std::string("after ") + after + " the list's caret is on line " + std::to_string(caret) +
         ", the model says " + std::to_string(model_.caret));
  }
}

void Driver::CompareFind(std::vector<std::string>& out) {
  model_.FindFollowsConf();
  if (!model_.confMade) return;
  const bool shown = w_.find && IsWindowVisible(w_.find);
  if (shown != model_.findVisible) {
    out.push_back(std::string("the find box is ") + (shown ? "shown" : "hidden") +
                  ", the model says " + (model_.findVisible ? "shown" : "hidden"));
  }
  if (!w_.find) return;
  const std::wstring typed = test_support::WindowText(w_.findField);
  const std::wstring said = test_support::WindowText(w_.findSaid);
  if (typed != model_.findText) {
    out.push_back("the find box's field holds \"" + host::Utf8(typed) + "\", the model says \"" +
                  host::Utf8(model_.findText) + "\"");
  }
  if (said != model_.findSaid) {
    out.push_back("the find box says \"" + host::Utf8(said) + "\", the model says \"" +
                  host::Utf8(model_.findSaid) + "\"");
  }
}

// --- the context menu -------------------------------------------------------------

void Driver::ContextMenu(int32_t how, int32_t line, int32_t item) {
  if (!FocusIn(w_.conf, w_.liste)) return;
  if (how == kMenuByMouse) model_.RightClick(line);
  const std::vector<bool> enabled = model_.MenuEnabled();
  const bool wanted = item >= 0 && item < Model::kMenuItems;
  MenuWatcher menu;
  bool greyed = false;
  menu.Arm(wanted ? kMenuPlaces[item] : MenuWatcher::kCloseMenu, [&](HWND) {
    const auto& items = menu.Items();
    if (items.size() != kMenuEntries) return;
    // A greyed item is not chosen: the menu is closed instead.
    if (wanted && !items[static_cast<size_t>(kMenuPlaces[item])].enabled) {
      greyed = true;
      menu.Choose(MenuWatcher::kCloseMenu);
    }
  });
  if (how == kMenuByMouse) {
    test_support::RightClickListLine(w_.liste, line);
  } else {
    test_support::PressKey(how == kMenuByShiftF10 ? VK_F10 : VK_APPS, how == kMenuByShiftF10);
    test_support::PumpMessages(kMenuQuietMs);
  }
  menu.Disarm();
  if (!menu.Opened()) {
    Note("the context menu did not open");
    return;
  }
  const auto& items = menu.Items();
  if (items.size() != kMenuEntries) {
    Note("the context menu has " + std::to_string(items.size()) + " entries, not " +
         std::to_string(kMenuEntries));
    return;
  }
  std::string shown, expected;
  for (int32_t i = 0; i < Model::kMenuItems; ++i) {
    shown += items[static_cast<size_t>(kMenuPlaces[i])].enabled ? '1' : '0';
    expected += enabled[static_cast<size_t>(i)] ? '1' : '0';
  }
  if (shown != expected) {
    Note("the context menu's items can act as " + shown + " (Add..Select all), the model says " +
         expected);
  }
  ++Model::Outcomes()[!wanted  ? "context menu: closed with Esc"
                      : greyed ? "context menu: a greyed item, closed"
                               : "context menu: an item chosen"];
  if (!wanted || greyed) return;
  model_.ChooseMenuItem(item);
  FindWindows();
  if ((item == Model::kMenuAdd || item == Model::kMenuModify) && model_.editorVisible)
    BroughtUp(w_.editor);
  if (item == Model::kMenuFind) BroughtUp(w_.find);
}

// --- the configuration window resized ------------------------------------------

std::vector<std::pair<HWND, SIZE>> Driver::Gaps() const {
  std::vector<std::pair<HWND, SIZE>> gaps;
  for (HWND control : {w_.liste, w_.ok, w_.helpButton, w_.plus, w_.minus}) {
    if (control) {
      gaps.emplace_back(control,
                        GapToEdges(w_.conf, control, control == w_.plus || control == w_.minus));
    }
  }
  return gaps;
}

void Driver::TakeAnchors() {
  if (anchors_.taken || !w_.conf || !IsWindowVisible(w_.conf) || IsZoomed(w_.conf)) return;
  RECT window{};
  GetWindowRect(w_.conf, &window);
  anchors_.smallest = {window.right - window.left, window.bottom - window.top};
  anchors_.gaps = Gaps();
  anchors_.taken = true;
}

void Driver::CompareAnchors(const char* after) {
  const std::vector<std::pair<HWND, SIZE>> now = Gaps();
  for (size_t i = 0; i < now.size() && i < anchors_.gaps.size(); ++i) {
    const SIZE was = anchors_.gaps[i].second, is = now[i].second;
    if (was.cx != is.cx || was.cy != is.cy) {
      Note(std::string("after ") + after + " the control \"" +
           host::Utf8(test_support::WindowText(now[i].first)) + "\" (" +
           host::Utf8(test_support::WindowClass(now[i].first)) +
           ") is off the window's right and bottom (or top) edges by " + SizeText(is) + ", not " +
           SizeText(was));
    }
  }
}

void Driver::Resize(int32_t how, int32_t width, int32_t height) {
  if (!w_.conf || !IsWindowVisible(w_.conf)) return;
  TakeAnchors();
  const char* what = how == kMaximize ? "maximising" : how == kRestore ? "restoring" : "resizing";
  if (how == kMaximize || how == kRestore) {
    ShowWindow(w_.conf, how == kMaximize ? SW_MAXIMIZE : SW_RESTORE);
    BroughtUp(w_.conf);
    ++Model::Outcomes()[how == kMaximize ? "window: maximised" : "window: restored"];
  } else {
    // A size is given to the restored window.
    if (IsZoomed(w_.conf)) ShowWindow(w_.conf, SW_RESTORE);
    SetWindowPos(w_.conf, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT window{};
    GetWindowRect(w_.conf, &window);
    const SIZE got{window.right - window.left, window.bottom - window.top};
    const SIZE smallest = anchors_.smallest;
    const SIZE expected{std::clamp<LONG>(width, smallest.cx, GetSystemMetrics(SM_CXMAXTRACK)),
                        std::clamp<LONG>(height, smallest.cy, GetSystemMetrics(SM_CYMAXTRACK))};
    if (got.cx != expected.cx || got.cy != expected.cy) {
      Note("the configuration window asked for " + SizeText({width, height}) + " is " +
           SizeText(got) + ", expected " + SizeText(expected) + " (its smallest " +
           SizeText(smallest) + ")");
    }
    ++Model::Outcomes()[width < smallest.cx || height < smallest.cy
                            ? "window: asked below its smallest size"
                            : "window: resized"];
  }
  test_support::PumpMessages(0);
  CompareAnchors(what);
}

}  // namespace tandrel::random_ops
