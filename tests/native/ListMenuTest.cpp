// Tests of the list's context menu: its items in order with their commands,
// which can act in which state, and the line a right click selects.
#include <gtest/gtest.h>

#include <vector>

#include "mirror/ListMenu.h"

namespace tandrel {
namespace {

using text::TextId;

// The enabled state of each item (separators left out), in menu order:
// Add, Modify, Remove, Undo, Redo, Find, Select all.
std::vector<bool> Enabled(const ListMenuState& state) {
  std::vector<bool> enabled;
  for (const ListMenuItem& item : ListMenuItems(state)) {
    if (item.command != EditCommand::None) enabled.push_back(item.enabled);
  }
  return enabled;
}

TEST(ListMenuTest, ItemsRunTheCommandsOfTheirKeys) {
  const std::vector<ListMenuItem> items = ListMenuItems({});
  std::vector<EditCommand> commands;
  std::vector<TextId> texts;
  for (const ListMenuItem& item : items) {
    commands.push_back(item.command);
    if (item.command != EditCommand::None) texts.push_back(item.text);
  }
  using C = EditCommand;
  EXPECT_EQ(commands, (std::vector<C>{C::AddRoute, C::ModifyLines, C::RemoveLines, C::None, C::Undo,
                                      C::Redo, C::None, C::Find, C::SelectAll}));
  EXPECT_EQ(texts, (std::vector<TextId>{TextId::MenuAdd, TextId::MenuModify, TextId::MenuRemove,
                                        TextId::MenuUndo, TextId::MenuRedo, TextId::MenuFind,
                                        TextId::MenuSelectAll}));
}

TEST(ListMenuTest, ItemsThatCannotActAreGreyed) {
  const struct {
    const char* name;
    ListMenuState state;
    std::vector<bool> enabled;
  } cases[] = {
      {"an empty list, nothing to undo", {}, {true, false, false, false, false, true, false}},
      {"lines, none selected, a step to undo",
       {.anyLine = true, .canUndo = true},
       {true, false, false, true, false, true, true}},
      {"a line selected, a step to redo",
       {.anyLine = true, .anySelected = true, .canRedo = true},
       {true, true, true, false, true, true, true}},
      {"everything possible",
       {.anyLine = true, .anySelected = true, .canUndo = true, .canRedo = true},
       {true, true, true, true, true, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Enabled(c.state), c.enabled);
  }
}

TEST(ListMenuTest, ARightClickSelectsALineNotSelectedAlone) {
  EXPECT_EQ(LineToSelectOnRightClick(3, false), 3);
  EXPECT_EQ(LineToSelectOnRightClick(3, true), -1) << "a selected line keeps the selection";
  EXPECT_EQ(LineToSelectOnRightClick(-1, false), -1) << "below the last line: as it is";
}

}  // namespace
}  // namespace tandrel
