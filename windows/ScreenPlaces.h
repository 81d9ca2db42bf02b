// ScreenPlaces: the screen as the window placement decisions see it (see
// layout/WindowPlacement.h): windows' boxes in screen pixels, the monitors'
// work areas, and a window moved to a box.
#pragma once

#include <windows.h>

#include <vector>

#include "layout/TextRoom.h"

namespace tandrel::ui {

// The window's box, frame included.
layout::Box WindowBox(HWND window);
// The work area of the monitor that holds most of window (or is nearest).
layout::Box WorkAreaOf(HWND window);
// The work areas of every monitor, the main monitor's first; at least the
// main one's.
std::vector<layout::Box> WorkAreas();
// Moves and sizes window to box without activating it.
void MoveTo(HWND window, const layout::Box& box);

}  // namespace tandrel::ui
