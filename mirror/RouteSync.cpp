// Rebuilding the route table from the configuration window's list lines, in
// time linear in lines plus records.
#include "RouteSync.h"

#include <string_view>
#include <unordered_map>

namespace tandrel {
namespace {

constexpr int32_t kNoRecord = -1;

}  // namespace

std::vector<RouteEntry> RebuildFromLines(const std::vector<std::u16string>& lines,
                                         const RouteTable& table) {
  const std::vector<RouteEntry>& records = table.entries();

  // For every label, the first record carrying it that no line has taken yet;
  // nextSame chains each record to the next one with the same label, in table
  // order. The views point into records, which outlive this call.
  std::unordered_map<std::u16string_view, int32_t> firstUnused;
  firstUnused.reserve(records.size());
  std::vector<int32_t> nextSame(records.size(), kNoRecord);
  // Walking backwards leaves each label's earliest record at the head.
  for (int32_t index = table.size() - 1; index >= 0; --index) {
    const auto [slot, added] =
        firstUnused.try_emplace(std::u16string_view(records[static_cast<size_t>(index)].Label), index);
    if (!added) {
      nextSame[static_cast<size_t>(index)] = slot->second;
      slot->second = index;
    }
  }

  // Each line takes at most one record, so the next free slot never passes
  // the end; slots no record reaches stay empty routes.
  std::vector<RouteEntry> result(lines.size());
  size_t free = 0;
  for (const std::u16string& line : lines) {
    const auto found = firstUnused.find(std::u16string_view(line));
    if (found == firstUnused.end() || found->second == kNoRecord) {
      continue;
    }
    const size_t record = static_cast<size_t>(found->second);
    result[free++] = records[record];
    found->second = nextSame[record];
  }
  return result;
}

}  // namespace tandrel
