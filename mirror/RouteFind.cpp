// Finding routes by channel number or by text in their labels and names.
#include "mirror/RouteFind.h"

#include <algorithm>
#include <optional>
#include <string>

#include "text/Message.h"
#include "text/Texts.h"
#include "text/WholeNumber.h"

namespace tandrel {
namespace {

// Latin Extended-A: capitals and small letters alternate, the capital first,
// except in these runs, where the small letter comes first: U+0139..U+0148
// and U+0179..U+017E (capital at the odd code).
constexpr char16_t kExtendedAFirst = 0x0100, kExtendedALast = 0x017F;
bool OddCapital(char16_t c) { return (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E); }

std::u16string Folded(std::u16string_view text) {
  std::u16string folded(text);
  std::transform(folded.begin(), folded.end(), folded.begin(), FoldCase);
  return folded;
}

// text as a whole number, blanks around it allowed.
std::optional<int32_t> ChannelNumber(std::u16string_view text) {
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
  std::string ascii;
  for (const char16_t c : text) {
    if (c >= 0x80) return std::nullopt;
    ascii.push_back(static_cast<char>(c));
  }
  return text::WholeNumber<int32_t>(ascii);
}

}  // namespace

char16_t FoldCase(char16_t c) {
  constexpr char16_t kShift = 0x20;
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + kShift);
  if (c < 0x00C0) return c;
  // Latin-1 capitals U+00C0..U+00DE, but the multiplication sign U+00D7.
  if (c <= 0x00DE) return c == 0x00D7 ? c : static_cast<char16_t>(c + kShift);
  if (c >= kExtendedAFirst && c <= kExtendedALast) {
    if (c == 0x0130) return u'i';    // capital I with dot
    if (c == 0x0178) return 0x00FF;  // capital Y with diaeresis
    if (c == 0x0131 || c == 0x0138 || c == 0x0149 || c == 0x017F) return c;  // no capital pair
    const bool oddCapital = OddCapital(c);
    const bool capital = oddCapital ? (c % 2 == 1) : (c % 2 == 0);
    return capital ? static_cast<char16_t>(c + 1) : c;
  }
  // Greek capitals U+0391..U+03A9 (U+03A2 is unassigned), Cyrillic U+0400..U+042F.
  if (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2) return static_cast<char16_t>(c + kShift);
  if (c >= 0x0410 && c <= 0x042F) return static_cast<char16_t>(c + kShift);
  if (c >= 0x0400 && c <= 0x040F) return static_cast<char16_t>(c + 0x50);
  return c;
}

std::vector<int32_t> FindRoutes(const std::vector<std::u16string>& lines, const RouteTable* table,
                                std::u16string_view text) {
  std::vector<int32_t> matches;
  const auto count = static_cast<int32_t>(lines.size());
  const int32_t records = table ? std::min(table->size(), count) : 0;
  if (const std::optional<int32_t> channel = ChannelNumber(text)) {
    for (int32_t line = 0; line < records; ++line) {
      const RouteEntry& route = (*table)[line];
      if (route.SourceChannel == *channel || route.TargetChannel == *channel) {
        matches.push_back(line);
      }
    }
    return matches;
  }
  const std::u16string needle = Folded(text);
  if (needle.find_first_not_of(u' ') == std::u16string::npos) return matches;
  std::u16string folded;
  const auto contains = [&](const std::u16string& haystack) {
    if (haystack.size() < needle.size()) return false;
    folded.assign(haystack);
    std::transform(folded.begin(), folded.end(), folded.begin(), FoldCase);
    return folded.find(needle) != std::u16string::npos;
  };
  for (int32_t line = 0; line < count; ++line) {
    if (contains(lines[static_cast<size_t>(line)]) ||
        (line < records && contains((*table)[line].Extras.Name))) {
      matches.push_back(line);
    }
  }
  return matches;
}

int32_t NextMatch(const std::vector<int32_t>& matches, int32_t focused) {
  if (matches.empty()) return -1;
  const auto next = std::upper_bound(matches.begin(), matches.end(), focused);
  return next == matches.end() ? matches.front() : *next;
}

std::vector<LineRun> LineRuns(const std::vector<int32_t>& matches) {
  std::vector<LineRun> runs;
  for (const int32_t line : matches) {
    if (!runs.empty() && runs.back().last + 1 == line) {
      runs.back().last = line;
    } else {
      runs.push_back({line, line});
    }
  }
  return runs;
}

std::u16string FindSummary(std::u16string_view text, size_t matches) {
  using text::TextId;
  if (text.find_first_not_of(u' ') == std::u16string_view::npos) {
    return std::u16string(text::Text(TextId::FindBlank));
  }
  if (matches == 0) return std::u16string(text::Text(TextId::FindNone));
  if (matches == 1) return std::u16string(text::Text(TextId::FindOne));
  return text::Format(TextId::FindMany, {{u"count", static_cast<int64_t>(matches)}});
}

std::u16string FindPositionText(const std::vector<int32_t>& matches, int32_t line) {
  const auto at = std::lower_bound(matches.begin(), matches.end(), line);
  return text::Format(text::TextId::FindPosition,
                      {{u"position", static_cast<int64_t>(at - matches.begin() + 1)},
                       {u"count", static_cast<int64_t>(matches.size())}});
}

}  // namespace tandrel
