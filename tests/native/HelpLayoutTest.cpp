// Tests of the help window's layout at several screen DPIs: every picture
// at its own pixel size, nothing overlapping or past the client area's
// margin, nothing moved left of or above its designed place; the places at
// 96 DPI; and the twips-to-pixels rounding it rests on.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "layout/HelpLayout.h"
#include "layout/Twips.h"
#include "tests/native/BoxPrinting.h"

namespace tandrel::layout {

namespace {

constexpr int kDesignedDpi = 120;  // 12 twips to a pixel: the pictures' designed size
constexpr int kMarginTwips = 120;

struct TwipsCase {
  int twips, dpi, pixels;
};

TEST(TwipsToPixelsTest, RoundsHalvesAwayFromZeroAsMulDiv) {
  const TwipsCase cases[] = {
      {1440, 96, 96}, {15, 96, 1},  {7, 96, 0},       {8, 96, 1},  // 7.5 twips is half a pixel
      {-8, 96, -1},   {-7, 96, 0},  {0, 144, 0},      {7296, 120, 608},
      {120, 144, 12}, {108, 96, 7}, {1692, 192, 226}, {2147483647 / 96, 96, 1491308},
  };
  for (const TwipsCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.twips) + " twips at " + std::to_string(c.dpi) + " DPI");
    EXPECT_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels);
  }
}

bool Overlap(const Box& a, const Box& b) {
  return a.left < b.Right() && b.left < a.Right() && a.top < b.Bottom() && b.top < a.Bottom();
}

struct Named {
  const char* name;
  Box box;
  Box designed;  // in pixels at the DPI under test
};

std::vector<Named> Boxes(const HelpLayout& l, int dpi) {
  const auto px = [dpi](const Box& twips) {
    return Box{TwipsToPixels(twips.left, dpi), TwipsToPixels(twips.top, dpi),
               TwipsToPixels(twips.width, dpi), TwipsToPixels(twips.height, dpi)};
  };
  const auto picture = [dpi](HelpPicture which) {
    const HelpPictureDesign& d = kHelpPictures[which];
    return Box{TwipsToPixels(d.left, dpi), TwipsToPixels(d.top, dpi), d.pixels.width,
               d.pixels.height};
  };
  return {{"title", l.title, px(kHelpTitleTwips)},
          {"close", l.close, px(kHelpCloseTwips)},
          {"text", l.text, px(kHelpTextTwips)},
          {"icon", l.pictures[kHelpIcon], picture(kHelpIcon)},
          {"tool", l.pictures[kHelpTool], picture(kHelpTool)},
          {"editor", l.pictures[kHelpEditor], picture(kHelpEditor)},
          {"conf", l.pictures[kHelpConf], picture(kHelpConf)}};
}

class HelpLayoutTest : public ::testing::TestWithParam<int> {};

TEST_P(HelpLayoutTest, KeepsSizesAndPlacesNothingOverAnotherOrPastTheMargin) {
  const int dpi = GetParam();
  const HelpLayout l = LayOutHelp(dpi);
  const int margin = TwipsToPixels(kMarginTwips, dpi);
  EXPECT_GE(l.client.width, TwipsToPixels(kHelpClientTwips.width, dpi));
  EXPECT_GE(l.client.height, TwipsToPixels(kHelpClientTwips.height, dpi));
  const std::vector<Named> boxes = Boxes(l, dpi);
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Named& b = boxes[i];
    SCOPED_TRACE(b.name);
    // The text box alone may grow wider: it fills its column.
    if (std::string(b.name) == "text") {
      EXPECT_GE(b.box.width, b.designed.width);
    } else {
      EXPECT_EQ(b.box.width, b.designed.width);
    }
    EXPECT_EQ(b.box.height, b.designed.height);
    EXPECT_GE(b.box.left, b.designed.left);
    EXPECT_GE(b.box.top, b.designed.top);
    EXPECT_LE(b.box.Right() + margin, l.client.width) << ::testing::PrintToString(b.box);
    EXPECT_LE(b.box.Bottom() + margin, l.client.height) << ::testing::PrintToString(b.box);
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      EXPECT_FALSE(Overlap(b.box, boxes[j].box))
          << boxes[j].name << " " << ::testing::PrintToString(b.box) << " "
          << ::testing::PrintToString(boxes[j].box);
    }
  }
  // "Close" stays in the top right corner.
  for (const Named& b : boxes) EXPECT_LE(b.box.Right(), l.close.Right()) << b.name;
}

INSTANTIATE_TEST_SUITE_P(Dpis, HelpLayoutTest,
                         ::testing::Values(72, 96, kDesignedDpi, 144, 192, 288),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "Dpi";
                         });

// At 96 DPI the pictures are larger than their designed boxes: the right
// column and the window grow, the places below a picture move down, and the
// text box is as wide as the route editor's picture under it.
TEST(HelpLayoutDesignTest, At96DpiThePicturesPushTheirNeighboursApart) {
  const HelpLayout l = LayOutHelp(96);
  EXPECT_EQ(l.title, (Box{70, 16, 273, 25}));  // right of the icon
  EXPECT_EQ(l.text, (Box{8, 70, 514, 265}));   // below the icon
  EXPECT_EQ(l.pictures[kHelpEditor], (Box{8, 342, 514, 283}));
  EXPECT_EQ(l.pictures[kHelpConf], (Box{529, 70, 290, 468}));
  EXPECT_EQ(l.pictures[kHelpTool], (Box{529, 545, 170, 157}));
  EXPECT_EQ(l.close, (Box{706, 8, 113, 41}));
  EXPECT_EQ(l.client.width, 827);
  EXPECT_EQ(l.client.height, 710);
}

}  // namespace
}  // namespace tandrel::layout
