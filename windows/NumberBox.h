// NumberBox: the number box beside a slider (the route editor's scale and
// offset, the configuration window's test slider), kept in step with it both
// ways by the rules of mirror/SliderBox.h. The box is an edit control of a
// window class of its own, which refuses every change that leaves text the
// box does not take (BoxTakes), however it comes: typed keys, Delete,
// Ctrl+V, Shift+Insert, WM_PASTE, the context menu's Paste, an IME. Being its
// own class, it also leaves the windows' "Edit" controls counted as before.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "mirror/SliderBox.h"

namespace tandrel::ui {

// The number boxes' window class, registered for a module by
// RegisterNumberBoxClass.
inline constexpr wchar_t kNumberBoxClass[] = L"tandrel.NumberBox";
// Registers the class for instance unless it is registered already.
HRESULT RegisterNumberBoxClass(HINSTANCE instance);

class NumberBox {
 public:
  // range: one of the sliders' ranges (kScaleSlider, ...), which live as
  // long as the program.
  NumberBox(const SliderRange& range, SliderDirection direction)
      : range_(range), direction_(direction) {}

  // box: a control of kNumberBoxClass; slider: the trackbar it shows, whose
  // value the box shows from now on.
  void Attach(HWND box, HWND slider);
  HWND box() const { return box_; }

  // The box's text changed (EN_CHANGE): a whole number within the range
  // moves the slider at once. True when the slider moved.
  bool Typed();
  // The box was left (EN_KILLFOCUS), or its value is read: a number outside
  // the range is brought into it, text that holds no number gives the
  // slider's value back, and the box shows the value. True when the slider
  // moved.
  bool Settle();
  // The slider moved (dragged, keys): the box shows its value unless what
  // it holds already reads as that value.
  void FollowSlider();
  // The value slider and box show, settled first.
  int32_t Value();
  // Slider and box show value (the window shows a route).
  void Show(int32_t value);

 private:
  int32_t SliderValue() const;
  void ShowText(const std::u16string& text);

  const SliderRange& range_;
  SliderDirection direction_;
  HWND box_ = nullptr;
  HWND slider_ = nullptr;
  // The user changed the text since the box last showed the slider's value.
  bool typed_ = false;
  // The text is being set here: its EN_CHANGE is no typing.
  bool showing_ = false;
};

}  // namespace tandrel::ui
