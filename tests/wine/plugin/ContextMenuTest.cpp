// The configuration window's list's context menu, opened as a user opens it
// (a right click, Shift+F10, the menu key, through the host's plain message
// loop) and answered with the keyboard in the menu: where it opens, which
// line a right click selects, which items are greyed, and that each item
// does exactly what its key or button does.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/KeyInput.h"
#include "tests/support/MenuWatcher.h"
#include "tests/support/WindowTools.h"
#include "tests/wine/plugin/ConfFixture.h"

namespace tandrel::testing {
namespace {

using test_support::MenuWatcher;
using Lines = std::vector<std::wstring>;
using Selected = std::vector<int>;

// The items' places in the menu, separators counted.
enum Item : int {
  kAdd = 0,
  kModify = 1,
  kRemove = 2,
  kUndo = 4,
  kRedo = 5,
  kFind = 7,
  kSelectAll = 8,
};

class ContextMenuTest : public ConfTest {
 protected:
  // Three routes n -> n + 10 (n = 1..3).
  void ThreeRoutes() {
    OpenConfiguration();
    for (int source = 1; source <= 3; ++source) AddRoute({source, source + 10});
  }
  // Opens the menu with open(), reads it and chooses item (or closes it).
  void Menu(const std::function<void()>& open, int item = MenuWatcher::kCloseMenu) {
    ASSERT_TRUE(menu_.Arm(item));
    open();
    menu_.Disarm();
    ASSERT_TRUE(menu_.Opened()) << "no context menu opened";
  }
  void RightClick(int line, int item = MenuWatcher::kCloseMenu) {
    Menu([&] { ASSERT_TRUE(test_support::RightClickListLine(Liste(), line)); }, item);
  }
  std::vector<bool> Enabled() const {
    std::vector<bool> enabled;
    for (const auto& entry : menu_.Items()) {
      if (!entry.separator) enabled.push_back(entry.enabled);
    }
    return enabled;
  }

  MenuWatcher menu_;
};

TEST_F(ContextMenuTest, ItemsShowTheirKeys) {
  ThreeRoutes();
  RightClick(0);
  std::vector<std::wstring> names, keys;
  for (const auto& entry : menu_.Items()) {
    if (entry.separator) continue;
    names.push_back(test_support::MenuItemName(entry.text));
    keys.push_back(test_support::MenuItemKey(entry.text));
  }
  EXPECT_EQ((std::vector<std::wstring>{L"Add", L"Modify", L"Remove", L"Undo", L"Redo", L"Find...",
                                       L"Select all"}),
            names);
  EXPECT_EQ((std::vector<std::wstring>{L"", L"Enter", L"Del", L"Ctrl+Z", L"Ctrl+Y", L"Ctrl+F",
                                       L"Ctrl+A"}),
            keys);
  ASSERT_EQ(9u, menu_.Items().size());
  EXPECT_TRUE(menu_.Items()[3].separator);
  EXPECT_TRUE(menu_.Items()[6].separator);
}

TEST_F(ContextMenuTest, ARightClickSelectsALineNotSelectedAloneAndKeepsASelection) {
  ThreeRoutes();
  const struct {
    const char* name;
    Selected before;
    int clicked;
    Selected after;
  } cases[] = {
      {"a line not selected", {0, 1}, 2, {2}},
      {"a selected line", {0, 2}, 2, {0, 2}},
      {"nothing selected", {}, 1, {1}},
      {"below the last line", {0, 1}, -1, {0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::ClearListSelection(Liste());
    for (const int line : c.before) SendMessageW(Liste(), LB_SETSEL, TRUE, line);
    RightClick(c.clicked);
    EXPECT_EQ(c.after, SelectedLines());
    if (c.clicked >= 0 && c.after.size() == 1) {
      EXPECT_EQ(c.clicked, static_cast<int>(SendMessageW(Liste(), LB_GETCARETINDEX, 0, 0)));
    }
  }
  EXPECT_TRUE(TakeMessages().empty());
}

// Shift+F10 and the menu key, through the host's plain loop: the menu opens
// once, at the focused line, even when that line was scrolled out of view.
TEST_F(ContextMenuTest, TheKeyboardOpensTheMenuAtTheFocusedLine) {
  OpenConfiguration();
  AddRoute({.source = 1, .target = 101, .count = L"60"});
  const struct {
    const char* name;
    UINT key;
    bool shift;
  } keys[] = {{"Shift+F10", VK_F10, true}, {"the menu key", VK_APPS, false}};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.name);
    ASSERT_TRUE(test_support::SelectListLine(Liste(), 40));
    SendMessageW(Liste(), LB_SETTOPINDEX, 0, 0);  // line 40 out of view
    FocusList();
    int opened = 0;
    ASSERT_TRUE(menu_.Arm(MenuWatcher::kCloseMenu, [&](HWND) { ++opened; }));
    Key(k.key, k.shift);
    test_support::PumpMessages(100);
    menu_.Disarm();
    ASSERT_TRUE(menu_.Opened());
    EXPECT_EQ(1, opened);
    RECT line{};
    SendMessageW(Liste(), LB_GETITEMRECT, 40, reinterpret_cast<LPARAM>(&line));
    POINT below{line.left, line.bottom};
    ClientToScreen(Liste(), &below);
    const RECT place = menu_.Place();
    EXPECT_LE(std::abs(place.top - below.y), line.bottom - line.top) << "not at the focused line";
    EXPECT_LE(std::abs(place.left - below.x), line.bottom - line.top);
    // The menu key's release opens no second menu.
    ASSERT_TRUE(menu_.Arm(MenuWatcher::kCloseMenu));
    test_support::PumpMessages(200);
    menu_.Disarm();
    EXPECT_FALSE(menu_.Opened()) << "a second menu";
    EXPECT_EQ(Selected{40}, SelectedLines());
  }
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(ContextMenuTest, ItemsThatCannotActAreGreyed) {
  OpenConfiguration();
  // Add, Modify, Remove, Undo, Redo, Find, Select all.
  RightClick(-1);
  EXPECT_EQ((std::vector<bool>{true, false, false, false, false, true, false}), Enabled())
      << "an empty list";
  AddRoute({1, 2});
  AddRoute({3, 4});
  test_support::ClearListSelection(Liste());
  RightClick(-1);
  EXPECT_EQ((std::vector<bool>{true, false, false, true, false, true, true}), Enabled())
      << "lines, none selected";
  FocusList();
  Key('Z', false, /*ctrl=*/true);
  RightClick(0);
  EXPECT_EQ((std::vector<bool>{true, true, true, true, true, true, true}), Enabled())
      << "a line selected, a step to undo and one to redo";
  EXPECT_TRUE(TakeMessages().empty());
}

// Each item against its key or button, from the same start: three routes,
// the second line selected, the third route's removal undone (so there is a
// step to undo, the third add, and one to redo, the removal).
struct ItemCase {
  const char* name;
  int item;
  std::function<void()> key;  // the key pressed on the list, or the button clicked
  bool byMenu;
  Lines lines;                // after
  std::wstring editorButton;  // the editor shown with this button, "" hidden
  bool findShown;
  Selected selected;
};

void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }

class ContextMenuItemTest : public ContextMenuTest,
                            public ::testing::WithParamInterface<ItemCase> {};

TEST_P(ContextMenuItemTest, DoesWhatItsKeyDoes) {
  const ItemCase& c = GetParam();
  ThreeRoutes();
  ASSERT_TRUE(test_support::ClickButton(test_support::FindChildByText(Editor(), L"Close")));
  ASSERT_TRUE(test_support::SelectListLine(Liste(), 2));
  FocusList();
  Key(VK_DELETE);
  Key('Z', false, /*ctrl=*/true);
  ASSERT_TRUE(test_support::SelectListLine(Liste(), 1));
  FocusList();
  if (c.byMenu) {
    Menu([] { test_support::PressKey(VK_APPS); }, c.item);
    ASSERT_TRUE(menu_.Items()[static_cast<size_t>(c.item)].enabled);
  } else {
    c.key();
  }
  EXPECT_EQ(c.lines, ListLines());
  HWND editor = Editor();
  const bool editorShown = editor && IsWindowVisible(editor);
  EXPECT_EQ(c.editorButton, editorShown ? test_support::WindowText(EditorButton()) : L"");
  if (c.editorButton == L"Modify") {
    EXPECT_EQ(2, EditorValues().source);
  }
  HWND find = test_support::FindProcessWindow(L"Find", test_support::Visibility::Visible);
  EXPECT_EQ(c.findShown, find != nullptr);
  if (find) {
    EXPECT_EQ(test_support::FindChildByClass(find, L"Edit", 0), GetFocus());
  }
  if (!c.selected.empty()) {
    EXPECT_EQ(c.selected, SelectedLines());
  }
  EXPECT_TRUE(TakeMessages().empty());
}

std::vector<ItemCase> ItemCases() {
  const Lines all{L"1 --> (Ch11 * 100%) + 0", L"2 --> (Ch12 * 100%) + 0",
                  L"3 --> (Ch13 * 100%) + 0"};
  const Lines firstTwo{all[0], all[1]};
  const Lines withoutSecond{all[0], all[2]};
  const std::vector<ItemCase> keys{
      {"Add",
       kAdd,
       [] { test_support::ClickButton(test_support::plugin_windows::PlusButton()); },
       false,
       all,
       L"Add",
       false,
       {}},
      {"Modify",
       kModify,
       [] { test_support::PressKey(VK_RETURN); },
       false,
       all,
       L"Modify",
       false,
       {}},
      {"Remove",
       kRemove,
       [] { test_support::PressKey(VK_DELETE); },
       false,
       withoutSecond,
       L"",
       false,
       {}},
      {"Undo",
       kUndo,
       [] { test_support::PressKey('Z', false, true); },
       false,
       firstTwo,
       L"",
       false,
       {}},
      {"Redo",
       kRedo,
       [] { test_support::PressKey('Y', false, true); },
       false,
       firstTwo,
       L"",
       false,
       {}},
      {"Find", kFind, [] { test_support::PressKey('F', false, true); }, false, all, L"", true, {}},
      {"SelectAll",
       kSelectAll,
       [] { test_support::PressKey('A', false, true); },
       false,
       all,
       L"",
       false,
       {0, 1, 2}},
  };
  std::vector<ItemCase> cases;
  for (const ItemCase& key : keys) {
    cases.push_back(key);
    cases.back().name = key.name;
    ItemCase menu = key;
    menu.byMenu = true;
    cases.push_back(menu);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Items, ContextMenuItemTest, ::testing::ValuesIn(ItemCases()),
                         [](const auto& info) {
                           return std::string(info.param.name) +
                                  (info.param.byMenu ? "ByMenu" : "ByKey");
                         });

// While a message box of the configuration window is up (test mode's "no
// item selected") the window is
// disabled: a right click reaches nothing and the menu keys go to the box;
// once it is gone the menu works as before.
TEST_F(ContextMenuTest, WhileAMessageBoxOfTheWindowIsUpNoMenuOpens) {
  ThreeRoutes();
  test_support::ClearListSelection(Liste());
  bool clicked = true;
  boxes_.WhileNextBoxIsOpen([&] {
    ASSERT_TRUE(menu_.Arm(MenuWatcher::kCloseMenu));
    clicked = test_support::RightClickListLine(Liste(), 0);
    test_support::PressKey(VK_APPS);
    test_support::PumpMessages(100);
    menu_.Disarm();
  });
  // Test mode with no line selected: the test slider moved says so.
  ASSERT_TRUE(test_support::SetChecked(ConfButton(text::TextId::TestBox), true));
  HWND slider = test_support::FindChildByClass(Conf(), L"msctls_trackbar32");
  SetForegroundWindow(Conf());
  SetFocus(slider);
  Key(VK_UP);
  EXPECT_EQ(1u, TakeMessages().size());
  EXPECT_FALSE(clicked) << "the click reached a disabled window";
  EXPECT_FALSE(menu_.Opened());
  EXPECT_EQ(3u, ListLines().size());
  RightClick(1, kRemove);
  EXPECT_EQ((Lines{L"1 --> (Ch11 * 100%) + 0", L"3 --> (Ch13 * 100%) + 0"}), ListLines());
  EXPECT_TRUE(TakeMessages().empty());
}

}  // namespace
}  // namespace tandrel::testing
