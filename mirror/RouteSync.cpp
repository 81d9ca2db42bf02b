// Rebuilding the route table from the configuration window's list lines, in
// time linear in lines plus records.
#include "mirror/RouteSync.h"

#include <cstdint>
#include <limits>
#include <string_view>
#include <unordered_map>

namespace tandrel {
namespace {

constexpr int32_t kNoRecord = -1;

// Up to this many records, each line simply looks through the table for the
// first record with its text that no earlier line took; a set bit in a mask
// marks a taken record. Most label comparisons stop at the length or the first
// character, so for tables this small the scans cost less than building the
// hash map (measured: one line 30 ns against 150 ns).
constexpr int32_t kSmallTable = 64;
using TakenMask = uint64_t;
static_assert(kSmallTable <= std::numeric_limits<TakenMask>::digits);

// Both ways of rebuilding fill the result from the front, one slot per line
// that finds its record; a line takes at most one record, so the next free slot
// never passes the end, and the slots no record reaches stay empty routes.
std::vector<RouteEntry> RebuildSmall(const std::vector<std::u16string>& lines,
                                     const std::vector<RouteEntry>& records) {
  std::vector<RouteEntry> result(lines.size());
  size_t free = 0;
  TakenMask taken = 0;
  for (const std::u16string& line : lines) {
    for (size_t record = 0; record < records.size(); ++record) {
      const TakenMask bit = TakenMask{1} << record;
      if ((taken & bit) == 0 && records[record].Label == line) {
        taken |= bit;
        result[free++] = records[record];
        break;
      }
    }
  }
  return result;
}

// Larger tables: for each label, the first record carrying it that no line
// has taken yet; nextSame chains the records of one label in table order.
class LabelIndex {
 public:
  explicit LabelIndex(const std::vector<RouteEntry>& records)
      : nextSame_(records.size(), kNoRecord) {
    firstUntaken_.reserve(records.size());
    // Walking backwards leaves each label's earliest record at its head.
    for (size_t record = records.size(); record-- > 0;) {
      auto [slot, added] = firstUntaken_.try_emplace(records[record].Label, kNoRecord);
      nextSame_[record] = slot->second;
      slot->second = static_cast<int32_t>(record);
    }
  }

  // The first record with label that no earlier call took, marked taken now;
  // kNoRecord when none is left.
  int32_t Take(std::u16string_view label) {
    const auto slot = firstUntaken_.find(label);
    if (slot == firstUntaken_.end() || slot->second == kNoRecord) return kNoRecord;
    const int32_t record = slot->second;
    slot->second = nextSame_[static_cast<size_t>(record)];
    return record;
  }

 private:
  std::unordered_map<std::u16string_view, int32_t> firstUntaken_;  // views into the records
  std::vector<int32_t> nextSame_;
};

}  // namespace

std::vector<RouteEntry> RebuildFromLines(const std::vector<std::u16string>& lines,
                                         const RouteTable& table) {
  const std::vector<RouteEntry>& records = table.entries();
  if (table.size() <= kSmallTable) return RebuildSmall(lines, records);
  LabelIndex index(records);
  std::vector<RouteEntry> result(lines.size());
  size_t free = 0;
  for (const std::u16string& line : lines) {
    if (const int32_t record = index.Take(line); record != kNoRecord) {
      result[free++] = records[static_cast<size_t>(record)];
    }
  }
  return result;
}

}  // namespace tandrel
