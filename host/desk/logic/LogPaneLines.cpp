// The call-log pane's bounded lines.
#include "host/desk/logic/LogPaneLines.h"

#include <algorithm>

namespace tandrel::desk {

LogPaneLines::LogPaneLines(size_t capacity) : capacity_(std::max<size_t>(capacity, 1)) {}

void LogPaneLines::Append(std::string line) {
  lines_.push_back(std::move(line));
  while (lines_.size() > capacity_) {
    lines_.pop_front();
    ++dropped_;
  }
}

size_t LogPaneLines::Skippable(size_t count) const {
  return count > capacity_ ? count - capacity_ : 0;
}

std::string LogPaneLines::Text(const std::string& separator) const {
  std::string text;
  bool first = true;
  for (const std::string& line : lines_) {
    if (!first) text += separator;
    text += line;
    first = false;
  }
  return text;
}

}  // namespace tandrel::desk
