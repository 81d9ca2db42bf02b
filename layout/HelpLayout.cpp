// Where the help window's controls go (see HelpLayout.h).
#include "layout/HelpLayout.h"

#include <algorithm>

#include "layout/Twips.h"

namespace tandrel::layout {
namespace {

constexpr int kMarginTwips = 120;   // from the client area's edges
constexpr int kSpacingTwips = 108;  // between the text box and its neighbours

Box ToPixels(const Box& twips, int dpi) {
  return {TwipsToPixels(twips.left, dpi), TwipsToPixels(twips.top, dpi),
          TwipsToPixels(twips.width, dpi), TwipsToPixels(twips.height, dpi)};
}

}  // namespace

HelpLayout LayOutHelp(int dpi) {
  const auto px = [dpi](int twips) { return TwipsToPixels(twips, dpi); };
  const int gap = px(kSpacingTwips);
  const int margin = px(kMarginTwips);
  const HelpPictureDesign& iconDesign = kHelpPictures[kHelpIcon];
  const HelpPictureDesign& toolDesign = kHelpPictures[kHelpTool];
  const HelpPictureDesign& editorDesign = kHelpPictures[kHelpEditor];
  const HelpPictureDesign& confDesign = kHelpPictures[kHelpConf];

  HelpLayout l;
  Box& icon = l.pictures[kHelpIcon];
  Box& tool = l.pictures[kHelpTool];
  Box& editor = l.pictures[kHelpEditor];
  Box& conf = l.pictures[kHelpConf];

  icon = {px(iconDesign.left), px(iconDesign.top), iconDesign.pixels.width,
          iconDesign.pixels.height};
  l.title = ToPixels(kHelpTitleTwips, dpi);
  l.title.left = std::max(l.title.left, icon.Right() + gap);
  l.close = ToPixels(kHelpCloseTwips, dpi);

  const int columnsTop = std::max({px(kHelpTextTwips.top), icon.Bottom() + gap,
                                   l.title.Bottom() + gap, l.close.Bottom() + gap});
  l.text = ToPixels(kHelpTextTwips, dpi);
  l.text.top = columnsTop;
  editor = {px(editorDesign.left), std::max(px(editorDesign.top), l.text.Bottom() + gap),
            editorDesign.pixels.width, editorDesign.pixels.height};

  const int rightColumn =
      std::max(px(confDesign.left), std::max(l.text.Right(), editor.Right()) + gap);
  // The text box fills its column: the help reads in fewer, longer lines.
  l.text.width = std::max(l.text.width, rightColumn - gap - l.text.left);
  conf = {rightColumn, columnsTop, confDesign.pixels.width, confDesign.pixels.height};
  tool = {std::max(px(toolDesign.left), rightColumn),
          std::max(px(toolDesign.top), conf.Bottom() + gap), toolDesign.pixels.width,
          toolDesign.pixels.height};

  const int right = std::max({conf.Right(), tool.Right(), l.title.Right() + gap + l.close.width});
  l.close.left = std::max(l.close.left, right - l.close.width);

  l.client.width = std::max(px(kHelpClientTwips.width), std::max(right, l.close.Right()) + margin);
  l.client.height =
      std::max(px(kHelpClientTwips.height), std::max(editor.Bottom(), tool.Bottom()) + margin);
  return l;
}

}  // namespace tandrel::layout
