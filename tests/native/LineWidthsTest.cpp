// Tests of the widest line of a changing list: it follows adds, removals,
// changes and clearing, lines of equal width count one by one, and a width
// never added is ignored.
#include <gtest/gtest.h>

#include "layout/LineWidths.h"

namespace tandrel::layout {
namespace {

TEST(LineWidths, EmptyIsZero) { EXPECT_EQ(0, LineWidths().Widest()); }

TEST(LineWidths, FollowsAddsAndRemovals) {
  LineWidths widths;
  widths.Add(40);
  widths.Add(120);
  widths.Add(80);
  EXPECT_EQ(120, widths.Widest());
  widths.Remove(80);
  EXPECT_EQ(120, widths.Widest());
  widths.Remove(120);
  EXPECT_EQ(40, widths.Widest());
  widths.Remove(40);
  EXPECT_EQ(0, widths.Widest());
}

TEST(LineWidths, EqualWidthsAreCountedOneByOne) {
  LineWidths widths;
  widths.Add(50);
  widths.Add(90);
  widths.Add(90);
  widths.Remove(90);
  EXPECT_EQ(90, widths.Widest()) << "one line of 90 is left";
  widths.Remove(90);
  EXPECT_EQ(50, widths.Widest());
}

TEST(LineWidths, AWidthNeverAddedIsIgnored) {
  LineWidths widths;
  widths.Add(30);
  widths.Remove(70);
  widths.Remove(70);
  EXPECT_EQ(30, widths.Widest());
  widths.Remove(30);
  widths.Remove(30);
  widths.Add(10);
  EXPECT_EQ(10, widths.Widest()) << "the tally never went below empty";
}

TEST(LineWidths, ReplaceAndClear) {
  LineWidths widths;
  widths.Add(60);
  widths.Add(200);
  widths.Replace(200, 20);
  EXPECT_EQ(60, widths.Widest());
  widths.Replace(20, 300);
  EXPECT_EQ(300, widths.Widest());
  widths.Clear();
  EXPECT_EQ(0, widths.Widest());
  widths.Add(5);
  EXPECT_EQ(5, widths.Widest());
}

}  // namespace
}  // namespace tandrel::layout
