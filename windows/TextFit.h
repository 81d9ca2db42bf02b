// TextFit: every text of a window readable in the font it is shown in. Each
// static text, push button, check box, radio button and group caption is
// measured in the font the control uses (WM_GETFONT); one whose text does not
// fit gets the room it needs beside or below it, where no other control is
// (layout::RoomForText), and where there is not enough, a smaller font that
// fits. The other controls keep their places.
#pragma once

#include <windows.h>

#include <vector>

#include "win32/UniqueHandle.h"

namespace tandrel::ui {

// Fits the texts of window's child controls, in creation order. Idempotent:
// call again after a text changed. The smaller fonts it makes go into fonts,
// which must outlive the controls.
void FitTexts(HWND window, std::vector<win32::UniqueFont>& fonts);

// What a control's text needs, in pixels, in its own font: the text's
// extent plus what the control draws around it (a check box's box, a
// button's edges). {0, 0} for a control without text or that shows a
// picture instead.
SIZE TextRoomNeeded(HWND control);

}  // namespace tandrel::ui
