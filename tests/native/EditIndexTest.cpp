// Tests of the route editor's EditIndex as the configuration list changes:
// the edited route follows its line, and a removed or replaced route can no
// longer be stored over another one.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "mirror/EditIndex.h"

namespace tandrel {
namespace {

struct RemovalCase {
  std::string name;
  int16_t editIndex;
  int32_t removedLine;
  int16_t expected;
};

void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class EditIndexAfterRemovalTest : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(EditIndexAfterRemovalTest, FollowsTheEditedLine) {
  const RemovalCase& c = GetParam();
  EXPECT_EQ(c.expected, EditIndexAfterRemoval(c.editIndex, c.removedLine));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditIndexAfterRemovalTest,
    ::testing::Values(RemovalCase{"AddingStaysAdding", kAddingRoute, 0, kAddingRoute},
                      RemovalCase{"LineAfterTheEditedOne", 2, 5, 2},
                      RemovalCase{"LineBeforeMovesItUp", 5, 2, 4},
                      RemovalCase{"FirstLineBeforeMovesItUp", 1, 0, 0},
                      RemovalCase{"TheEditedLineIsGone", 3, 3, kEditedRouteRemoved},
                      RemovalCase{"GoneStaysGoneWhateverIsRemoved", kEditedRouteRemoved, 0,
                                  kEditedRouteRemoved},
                      RemovalCase{"NothingRemoved", 3, -1, 3}),
    [](const auto& info) { return info.param.name; });

TEST(EditIndexAfterLoad, ARouteBeingModifiedIsGoneAddingStays) {
  EXPECT_EQ(kEditedRouteRemoved, EditIndexAfterLoad(0));
  EXPECT_EQ(kEditedRouteRemoved, EditIndexAfterLoad(7));
  EXPECT_EQ(kAddingRoute, EditIndexAfterLoad(kAddingRoute));
  EXPECT_EQ(kEditedRouteRemoved, EditIndexAfterLoad(kEditedRouteRemoved));
}

}  // namespace
}  // namespace tandrel
