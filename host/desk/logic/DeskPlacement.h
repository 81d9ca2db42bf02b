// DeskPlacement: where the desk window goes on the screen so that it leaves
// the plug-in's tool window in view. Some window managers put every new
// window at the same corner, where the desk, the larger window, would cover
// the tool window opened just before it.
#pragma once

namespace tandrel::desk {

// A window's rectangle in screen pixels: right and bottom are outside it.
struct ScreenRect {
  long left = 0, top = 0, right = 0, bottom = 0;
  long Width() const { return right - left; }
  long Height() const { return bottom - top; }
  bool Empty() const { return right <= left || bottom <= top; }
  bool operator==(const ScreenRect&) const = default;
};

// The place for the desk (its size kept), proposed by the system at `desk`.
// Where that covers no part of `tool` (or there is no tool window: an empty
// rectangle), it stays. Otherwise the desk moves beside the tool window,
// `gap` away, trying the right, below, the left and above in this order,
// each time as near its proposed place as it can, inside `workArea`; the
// first where it covers nothing of the tool window wins, and where none
// does, the one that covers least. A desk larger than the work area keeps
// its top left corner inside it.
ScreenRect PlaceDesk(const ScreenRect& desk, const ScreenRect& tool, const ScreenRect& workArea,
                     long gap);

}  // namespace tandrel::desk
