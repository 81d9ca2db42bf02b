// The configuration window's list scrolls sideways as far as its widest line,
// and no further, through every change the window makes to it: adding and
// modifying routes in the route editor and removing lines. (Loading a file:
// RouteFileTest.cpp.)
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/WindowTools.h"
#include "tests/wine/plugin/ConfFixture.h"
#include "tests/wine/plugin/TextMeasure.h"

namespace tandrel::testing {

namespace {

// Display texts of very different widths.
const RouteInput kNarrow{1, 2, 0, 0, false};        // "1 --> (Ch2 * 0%) + 0"
const RouteInput kWide{511, 512, 200, -128, true};  // "511 --> (Ch512 * 200%) - 128 INV"
const RouteInput kOther{3, 4, 50, 0, false};

class ListExtentTest : public ConfTest {
 protected:
  void SetUp() override {
    ConfTest::SetUp();
    ASSERT_NE(nullptr, OpenConfiguration());
  }
  void Modify(int line, const RouteInput& route) {
    ASSERT_TRUE(test_support::DoubleClickListLine(Liste(), line));
    FillEditor(route);
    ClickEditorButton();
  }
  void Remove(int line) {
    ASSERT_TRUE(test_support::SelectListLine(Liste(), line));
    ASSERT_TRUE(test_support::ClickButton(MinusButton()));
  }
};

TEST_F(ListExtentTest, FollowsAddModifyAndRemove) {
  {
    SCOPED_TRACE("empty");
    ExpectListExtentFollowsWidestLine();
  }
  const struct Step {
    const char* name;
    int line;  // the line modified; -1 adds
    RouteInput route;
  } steps[] = {
      {"add a narrow route", -1, kNarrow},
      {"add a wide route", -1, kWide},
      {"modify the wide one into a narrow one", 1, kOther},
      {"modify a narrow one into the wide one", 0, kWide},
  };
  int widest = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.line >= 0) {
      Modify(step.line, step.route);
    } else {
      AddRoute(step.route);
    }
    ExpectListExtentFollowsWidestLine();
    widest = WidestLine(Liste());
  }
  ASSERT_EQ(2u, ListLines().size());
  {
    SCOPED_TRACE("remove the wide line");
    Remove(0);
    EXPECT_LT(WidestLine(Liste()), widest);
    ExpectListExtentFollowsWidestLine();
  }
  {
    SCOPED_TRACE("remove the last line");
    Remove(0);
    TakeMessages();  // "no tandrels entered"
    EXPECT_EQ(0, HorizontalExtent(Liste()));
  }
}

}  // namespace
}  // namespace tandrel::testing
