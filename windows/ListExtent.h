// ListExtent: a list box that scrolls sideways as far as its widest line.
// Each line is measured once, in the list's font, when it comes, and its
// width tallied (layout::LineWidths), so keeping the horizontal extent right
// costs one measurement per added line however long the list, and adding
// 32,767 lines never measures the list again. The list needs WS_HSCROLL.
#pragma once

#include <windows.h>

#include <string_view>

#include "LineWidths.h"
#include "UniqueHandle.h"

namespace tandrel::ui {

class ListExtent {
 public:
  // Measures in list's font from now on; the list is empty.
  void Attach(HWND list);

  // Call after a line was added to the list, or before one is removed
  // (index as it is in the list), or after the list was emptied. Each sets the
  // list's horizontal extent where its widest line changed.
  void Added(std::wstring_view text);
  void Removing(int index);
  void Cleared();

  // Pixels of the widest line's text, as measured.
  int WidestText() const { return widths_.Widest(); }

 private:
  int Measure(std::wstring_view text) const;
  void Apply();

  HWND list_ = nullptr;
  win32::UniqueMemoryDc measuring_;  // with the list's font selected
  layout::LineWidths widths_;
  int extent_ = 0;  // as last set on the list
};

}  // namespace tandrel::ui
