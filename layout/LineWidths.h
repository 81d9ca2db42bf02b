// LineWidths: the widest line of a list whose lines come and go, kept
// without measuring the list again. A list box scrolls sideways as far as
// its widest line; with up to 32,767 lines, each line is measured once, when
// it comes, and its width is tallied here. Adding and removing cost
// O(log distinct widths); the widest is always at hand.
#pragma once

#include <cstdint>
#include <map>

namespace tandrel::layout {

class LineWidths {
 public:
  void Add(int width);
  // Removes one line of that width, as measured when it was added; a width
  // that was never added is ignored, so the tally never goes below empty.
  void Remove(int width);
  // A line changed: its old width goes, its new one comes.
  void Replace(int oldWidth, int newWidth);
  void Clear() { counts_.clear(); }
  // The widest line's width, 0 for an empty list.
  int Widest() const { return counts_.empty() ? 0 : counts_.rbegin()->first; }

 private:
  std::map<int, int32_t> counts_;  // width -> lines of that width
};

}  // namespace tandrel::layout
