// AnchoredControls: a growing window's controls following its edges. Each
// control is registered with the edges it keeps (layout::Edge); once the
// window's controls are made and their texts fitted (FitTexts may have given
// a control more room than designed), Capture takes their places as the
// layout at the window's smallest client size. Every WM_SIZE then moves them
// all from those places in one DeferWindowPos pass (layout::Anchored), so a
// text's extra room and smaller font are kept at every size, and the window
// is never made smaller than that layout (WM_GETMINMAXINFO).
#pragma once

#include <windows.h>

#include <vector>

#include "layout/TextRoom.h"

namespace tandrel::ui {

class AnchoredControls {
 public:
  void Add(HWND control, unsigned edges);
  // The controls' places in window now are their places at client size
  // laidOut (pixels), the window's smallest.
  void Capture(HWND window, layout::Extent laidOut);
  // Moves every control for window's client area as it is now.
  void Follow(HWND window) const;
  // The smallest window (frame included) that holds the layout, for
  // WM_GETMINMAXINFO's smallest tracking size.
  SIZE SmallestWindow(HWND window) const;

 private:
  struct Anchored {
    HWND control;
    unsigned edges;
    layout::Box laidOut;  // pixels, at laidOut_
  };
  std::vector<Anchored> controls_;
  layout::Extent laidOut_;
};

}  // namespace tandrel::ui
