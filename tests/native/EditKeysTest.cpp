// Tests of the keys that edit the routes: undo and redo, select all, and
// Delete and Enter on the list.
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
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, CommandForKey(c.press, c.place));
  }
}

}  // namespace
}  // namespace tandrel
