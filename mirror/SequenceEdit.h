// SequenceEdit: how one sequence became another, as the positions of the
// items that went and of the items that came, found and applied in time
// linear in the sequences' lengths. The undo history keeps each change of
// the route list in this form, with only the items that went (or, once
// undone, the items that came), so a change of one route among 32,767 keeps
// one route, not the list.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tandrel {

struct SequenceEdit {
  std::vector<int32_t> removed;   // ascending positions in the sequence before
  std::vector<int32_t> inserted;  // ascending positions in the sequence after
  bool empty() const { return removed.empty() && inserted.empty(); }
  bool operator==(const SequenceEdit&) const = default;
};

// An edit that turns before into after. Not always the smallest, but small
// for every change the configuration window makes: the common start and end
// are left out, and what lies between is read as items replaced one for one
// (same length), items removed (after's part is before's with items left
// out), items inserted (the other way round), or else all of before's part
// replaced by all of after's. Linear: no search for the longest common
// subsequence, whose cost grows with the number of differences (10,000
// lines removed from 32,767 cost seconds that way).
template <class T>
SequenceEdit FindEdit(const std::vector<T>& before, const std::vector<T>& after) {
  SequenceEdit edit;
  const size_t shorter = std::min(before.size(), after.size());
  size_t head = 0;
  while (head < shorter && before[head] == after[head]) ++head;
  size_t tail = 0;
  while (tail < shorter - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
    ++tail;
  }
  const size_t beforeEnd = before.size() - tail;
  const size_t afterEnd = after.size() - tail;
  const auto at = [](size_t position) { return static_cast<int32_t>(position); };
  if (beforeEnd - head == afterEnd - head) {
    for (size_t i = head; i < beforeEnd; ++i) {
      if (!(before[i] == after[i])) {
        edit.removed.push_back(at(i));
        edit.inserted.push_back(at(i));
      }
    }
    return edit;
  }
  // The longer part with items left out gives the shorter one: the earliest
  // match of each of the shorter part's items is a way, if there is one.
  const auto leftOut = [&](const std::vector<T>& longer, size_t longerEnd,
                           const std::vector<T>& part, size_t partEnd, std::vector<int32_t>& out) {
    size_t next = head;
    for (size_t i = head; i < longerEnd; ++i) {
      if (next < partEnd && longer[i] == part[next]) {
        ++next;
      } else {
        out.push_back(at(i));
      }
    }
    if (next == partEnd) return true;
    out.clear();
    return false;
  };
  if (afterEnd < beforeEnd && leftOut(before, beforeEnd, after, afterEnd, edit.removed)) {
    return edit;
  }
  if (beforeEnd < afterEnd && leftOut(after, afterEnd, before, beforeEnd, edit.inserted)) {
    return edit;
  }
  for (size_t i = head; i < beforeEnd; ++i) edit.removed.push_back(at(i));
  for (size_t i = head; i < afterEnd; ++i) edit.inserted.push_back(at(i));
  return edit;
}

// Takes the items at positions `out` (ascending, valid) out of sequence and
// puts the items `in` at positions `at` (ascending, positions in the result,
// one per item). Returns the items taken out, in order. Linear: the result is
// built in one pass.
template <class T>
std::vector<T> Splice(std::vector<T>& sequence, const std::vector<int32_t>& out, std::vector<T> in,
                      const std::vector<int32_t>& at) {
  std::vector<T> taken;
  taken.reserve(out.size());
  std::vector<T> result;
  result.reserve(sequence.size() - out.size() + in.size());
  size_t nextOut = 0;
  size_t nextIn = 0;
  for (size_t i = 0; i < sequence.size(); ++i) {
    if (nextOut < out.size() && static_cast<size_t>(out[nextOut]) == i) {
      taken.push_back(std::move(sequence[i]));
      ++nextOut;
      continue;
    }
    while (nextIn < at.size() && static_cast<size_t>(at[nextIn]) == result.size()) {
      result.push_back(std::move(in[nextIn++]));
    }
    result.push_back(std::move(sequence[i]));
  }
  while (nextIn < at.size()) result.push_back(std::move(in[nextIn++]));
  sequence = std::move(result);
  return taken;
}

// The position an item keeps through edit, or -1 when the edit took it out.
// Linear in the edit.
inline int32_t PositionAfter(const SequenceEdit& edit, int32_t position) {
  if (std::binary_search(edit.removed.begin(), edit.removed.end(), position)) return -1;
  auto after = position - static_cast<int32_t>(
                              std::lower_bound(edit.removed.begin(), edit.removed.end(), position) -
                              edit.removed.begin());
  // Each item put in at or before the position reached so far moves it on.
  for (const int32_t put : edit.inserted) {
    if (put > after) break;
    ++after;
  }
  return after;
}

}  // namespace tandrel
