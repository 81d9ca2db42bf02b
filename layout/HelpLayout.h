// HelpLayout: where the help window's controls go at a screen's DPI. The
// window is designed in twips; its pictures are shown at their own pixel
// size, which at 15 twips to a pixel (96 DPI) or more is larger than their
// designed boxes (12 twips to a pixel). So the places are pushed apart, and
// the client area grown, wherever a picture needs it: two columns under a top
// row, the text box over the route editor's picture on the left (as wide as
// the column, where the picture makes it wider than designed), the
// configuration window's picture over the tool window's on the right, and the
// icon, the title and "Close" (at the top right) above them. The pictures'
// sizes are those of resources/help*.jpg (scripts/help-pictures.sh makes
// them). All results are pixels.
#pragma once

#include <array>
#include <cstddef>

#include "layout/TextRoom.h"

namespace tandrel::layout {

// The help window's pictures, in the order the window creates them.
enum HelpPicture : size_t { kHelpIcon, kHelpTool, kHelpEditor, kHelpConf, kHelpPictureCount };

// A picture's own size in pixels and its designed place in twips.
struct HelpPictureDesign {
  Extent pixels;
  int left, top;  // twips
};

// The designed client area, text box, "Close", title and pictures, in twips.
inline constexpr Extent kHelpClientTwips{7296, 8736};
inline constexpr Box kHelpTitleTwips{960, 240, 4092, 372};
inline constexpr Box kHelpCloseTwips{5400, 120, 1692, 612};
inline constexpr Box kHelpTextTwips{120, 960, 3372, 3972};
inline constexpr std::array<HelpPictureDesign, kHelpPictureCount> kHelpPictures{{
    {{55, 55}, 120, 120},      // the icon (Image1)
    {{170, 157}, 3480, 6960},  // the tool window (Image2)
    {{514, 283}, 120, 5040},   // the route editor (Image3)
    {{290, 468}, 3600, 960},   // the configuration window (Image4)
}};

struct HelpLayout {
  Box title, close, text;
  std::array<Box, kHelpPictureCount> pictures;
  Extent client;
};

// The layout at dpi pixels per inch: every box at least its designed size
// and place, the pictures at their own size, neighbours at least the
// designed spacing apart and the client area's margin kept on the right and
// at the bottom.
HelpLayout LayOutHelp(int dpi);

}  // namespace tandrel::layout
