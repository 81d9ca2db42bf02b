// Texts measured as the tests see them: in the font a control actually uses
// (WM_GETFONT), on the screen's DPI; the list's widest line and how far the
// list scrolls sideways.
#pragma once

#include <windows.h>

#include <string>

namespace tandrel::testing {

// The text's extent on one line in control's font.
SIZE TextExtent(HWND control, const std::wstring& text);
// The height text takes in control's font when wrapped at width pixels, as a
// static text wraps it.
int WrappedHeight(HWND control, const std::wstring& text, int width);
// The widest line of a list box, in its font; 0 for an empty list.
int WidestLine(HWND list);
// How far the list scrolls sideways (LB_GETHORIZONTALEXTENT).
int HorizontalExtent(HWND list);

}  // namespace tandrel::testing
