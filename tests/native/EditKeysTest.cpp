// Tests of the keys that undo and redo the routes' changes.
#include <gtest/gtest.h>

#include "mirror/EditKeys.h"

namespace tandrel {
namespace {

struct KeyCase {
  const char* name;
  KeyPress press;
  bool textCanUndo;
  EditCommand expected;
};

TEST(EditKeysTest, UndoAndRedoKeys) {
  const KeyCase cases[] = {
      {"Ctrl+Z", {kKeyZ, true}, false, EditCommand::Undo},
      {"Ctrl+Y", {kKeyY, true}, false, EditCommand::Redo},
      {"Ctrl+Shift+Z", {kKeyZ, true, true}, false, EditCommand::Redo},
      {"Z alone is typing", {kKeyZ}, false, EditCommand::None},
      {"Shift+Z is typing", {kKeyZ, false, true}, false, EditCommand::None},
      {"Ctrl+Alt+Z (AltGr on some layouts)", {kKeyZ, true, false, true}, false, EditCommand::None},
      {"Ctrl+Shift+Y is no command", {kKeyY, true, true}, false, EditCommand::None},
      {"another Ctrl key", {'X', true}, false, EditCommand::None},
      // A text box with typing to undo keeps Ctrl+Z for it; redo stays the routes'.
      {"Ctrl+Z in a text box with typing", {kKeyZ, true}, true, EditCommand::None},
      {"Ctrl+Y in a text box with typing", {kKeyY, true}, true, EditCommand::Redo},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, CommandForKey(c.press, c.textCanUndo));
  }
}

}  // namespace
}  // namespace tandrel
