// Tests of the keys that edit the routes: undo and redo, select all, and
// Delete and Enter on the list; the find keys and the list's context menu.
#include <gtest/gtest.h>

#include "mirror/EditKeys.h"

namespace tandrel {
namespace {

struct KeyCase {
  const char* name;
  KeyPress press;
  KeyPlace place;
  EditCommand expected;
};

constexpr KeyPlace kElsewhere{};
constexpr KeyPlace kTyped{.textCanUndo = true};
constexpr KeyPlace kList{.onList = true};

TEST(EditKeysTest, CommandsOfTheKeys) {
  const KeyCase cases[] = {
      {"Ctrl+Z", {kKeyZ, true}, kElsewhere, EditCommand::Undo},
      {"Ctrl+Y", {kKeyY, true}, kElsewhere, EditCommand::Redo},
      {"Ctrl+Shift+Z", {kKeyZ, true, true}, kElsewhere, EditCommand::Redo},
      {"Ctrl+Z on the list", {kKeyZ, true}, kList, EditCommand::Undo},
      {"Z alone is typing", {kKeyZ}, kElsewhere, EditCommand::None},
      {"Shift+Z is typing", {kKeyZ, false, true}, kElsewhere, EditCommand::None},
      {"Ctrl+Alt+Z (AltGr on some layouts)",
       {kKeyZ, true, false, true},
       kElsewhere,
       EditCommand::None},
      {"Ctrl+Shift+Y is no command", {kKeyY, true, true}, kElsewhere, EditCommand::None},
      {"another Ctrl key", {'X', true}, kElsewhere, EditCommand::None},
      // A text box with typing to undo keeps Ctrl+Z for it; redo stays the routes'.
      {"Ctrl+Z in a text box with typing", {kKeyZ, true}, kTyped, EditCommand::None},
      {"Ctrl+Y in a text box with typing", {kKeyY, true}, kTyped, EditCommand::Redo},
      {"Ctrl+A", {kKeyA, true}, kList, EditCommand::SelectAll},
      {"Ctrl+Shift+A is no command", {kKeyA, true, true}, kList, EditCommand::None},
      // Delete and Enter belong to the list; elsewhere Enter presses a button.
      {"Delete on the list", {kKeyDelete}, kList, EditCommand::RemoveLines},
      {"Shift+Delete on the list", {kKeyDelete, false, true}, kList, EditCommand::RemoveLines},
      {"Enter on the list", {kKeyReturn}, kList, EditCommand::ModifyLines},
      {"Delete elsewhere", {kKeyDelete}, kElsewhere, EditCommand::None},
      {"Enter elsewhere", {kKeyReturn}, kElsewhere, EditCommand::None},
      {"Ctrl+Delete on the list", {kKeyDelete, true}, kList, EditCommand::None},
      {"Alt+Enter on the list", {kKeyReturn, false, false, true}, kList, EditCommand::None},
      // Finding works from any control of the window, a text box included.
      {"Ctrl+F on the list", {kKeyF, true}, kList, EditCommand::Find},
      {"Ctrl+F in a text box with typing", {kKeyF, true}, kTyped, EditCommand::Find},
      {"F alone is typing", {kKeyF}, kElsewhere, EditCommand::None},
      {"Ctrl+Shift+F is no command", {kKeyF, true, true}, kElsewhere, EditCommand::None},
      {"F3 elsewhere", {kKeyF3}, kElsewhere, EditCommand::FindNext},
      {"F3 on the list", {kKeyF3}, kList, EditCommand::FindNext},
      {"Shift+F3 is no command", {kKeyF3, false, true}, kList, EditCommand::None},
      {"Ctrl+F3 is no command", {kKeyF3, true}, kList, EditCommand::None},
      {"Alt+F3 is the system's", {kKeyF3, false, false, true}, kList, EditCommand::None},
      // The context menu belongs to the list.
      {"the menu key on the list", {kKeyApps}, kList, EditCommand::ContextMenu},
      {"Shift+F10 on the list", {kKeyF10, false, true}, kList, EditCommand::ContextMenu},
      {"F10 alone is the system's", {kKeyF10}, kList, EditCommand::None},
      {"the menu key elsewhere", {kKeyApps}, kElsewhere, EditCommand::None},
      {"Shift+F10 elsewhere", {kKeyF10, false, true}, kElsewhere, EditCommand::None},
      {"Ctrl+Shift+F10 is no command", {kKeyF10, true, true}, kList, EditCommand::None},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, CommandForKey(c.press, c.place));
  }
}

// The key-ups that follow a key-down that opened the menu are taken too, so
// the menu opens once; others are left to the system.
TEST(EditKeysTest, KeyUpsOfTheMenuKeys) {
  const struct {
    const char* name;
    KeyPress release;
    KeyPlace place;
    bool taken;
  } cases[] = {
      {"the menu key on the list", {kKeyApps}, kList, true},
      {"Shift+F10 on the list", {kKeyF10, false, true}, kList, true},
      {"F10 alone", {kKeyF10}, kList, false},
      {"the menu key elsewhere", {kKeyApps}, kElsewhere, false},
      {"Alt with the menu key", {kKeyApps, false, false, true}, kList, false},
      {"another key", {kKeyDelete}, kList, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.taken, IsContextMenuKeyUp(c.release, c.place));
  }
}

}  // namespace
}  // namespace tandrel
