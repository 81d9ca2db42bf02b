// ListExtent: a list box that scrolls sideways as far as its widest line.
// Each line is measured once, in the list's font, when it comes, and its
// width tallied (layout::LineWidths), so keeping the horizontal extent right
// costs one measurement per added line however long the list, and adding
// 32,767 lines never measures the list again. A line of the characters
// route labels use is measured by adding up their widths, read from the font
// once; any other line by GDI. The list needs WS_HSCROLL.
#pragma once

#include <windows.h>

#include <array>
#include <string_view>

#include "layout/LineWidths.h"
#include "win32/UniqueHandle.h"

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

  // Between these, lines are measured but the extent is set only once, at
  // EndBatch: a list with a sideways extent updates its scroll bar on every
  // added line, which would cost a load of 32,767 lines about a third more.
  void BeginBatch() { batch_ = true; }
  void EndBatch();

 private:
  int Measure(std::wstring_view text) const;
  void Apply();

  // The characters whose widths are read once: space up to the end of
  // ISO 8859-1, which holds every character of the route editor's labels.
  static constexpr wchar_t kFirstTabled = L' ';
  static constexpr wchar_t kLastTabled = 0xFF;

  HWND list_ = nullptr;
  std::array<int, kLastTabled - kFirstTabled + 1> charWidths_{};
  bool charWidthsRead_ = false;
  win32::UniqueMemoryDc measuring_;  // with the list's font selected
  layout::LineWidths widths_;
  int extent_ = 0;  // as last set on the list
  bool batch_ = false;
};

}  // namespace tandrel::ui
