// The widest line of a changing list (see LineWidths.h).
#include "layout/LineWidths.h"

namespace tandrel::layout {

void LineWidths::Add(int width) { ++counts_[width]; }

void LineWidths::Remove(int width) {
  const auto found = counts_.find(width);
  if (found == counts_.end()) return;
  if (--found->second == 0) counts_.erase(found);
}

void LineWidths::Replace(int oldWidth, int newWidth) {
  Remove(oldWidth);
  Add(newWidth);
}

}  // namespace tandrel::layout
