// LogPaneLines: the lines the desk's call-log pane shows, the newest last,
// never more than Capacity(): a burst of reports drops the oldest lines
// instead of growing the pane (and its redraws) without end.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace tandrel::desk {

class LogPaneLines {
 public:
  // Enough for a screenful of history and a few reports' nested calls.
  static constexpr size_t kDefaultCapacity = 500;

  explicit LogPaneLines(size_t capacity = kDefaultCapacity);

  size_t Capacity() const { return capacity_; }
  size_t Size() const { return lines_.size(); }
  // Lines dropped so far to stay within Capacity().
  size_t Dropped() const { return dropped_; }

  // Adds line as the newest; drops the oldest beyond Capacity().
  void Append(std::string line);
  // Of count new lines, how many leading ones would be dropped at once
  // anyway: the caller need not format them.
  size_t Skippable(size_t count) const;
  // Counts lines the caller skipped (Skippable) as dropped.
  void NoteSkipped(size_t count) { dropped_ += count; }

  // Line index, 0 the oldest kept; index < Size().
  const std::string& Line(size_t index) const { return lines_[index]; }
  // The lines joined by separator, the newest last.
  std::string Text(const std::string& separator) const;

 private:
  size_t capacity_;
  std::deque<std::string> lines_;
  size_t dropped_ = 0;
};

}  // namespace tandrel::desk
