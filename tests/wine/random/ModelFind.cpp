// The model of the configuration window's find box and of its list's
// context menu.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/wine/random/Model.h"
#include "tests/wine/random/ModelTexts.h"

namespace tandrel::random_ops {
namespace {

// The capitals the routes' labels and names can hold (ASCII, Latin-1,
// Cyrillic) as small letters; anything else as it is.
wchar_t Small(wchar_t c) {
  constexpr wchar_t kCaseShift = 0x20, kCyrillicShift = 0x50;
  if (c >= L'A' && c <= L'Z') return static_cast<wchar_t>(c + kCaseShift);
  if (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) return static_cast<wchar_t>(c + kCaseShift);
  if (c >= 0x0410 && c <= 0x042F) return static_cast<wchar_t>(c + kCaseShift);
  if (c >= 0x0400 && c <= 0x040F) return static_cast<wchar_t>(c + kCyrillicShift);
  return c;
}

std::wstring Small(std::wstring text) {
  for (wchar_t& c : text) c = Small(c);
  return text;
}

// text as a channel: an optional '-' and digits, blanks around them, within
// 32 bits.
bool ChannelIn(const std::wstring& text, int64_t& channel) {
  const size_t first = text.find_first_not_of(L' ');
  if (first == std::wstring::npos) return false;
  const std::wstring number = text.substr(first, text.find_last_not_of(L' ') - first + 1);
  const size_t digits = number[0] == L'-' ? 1 : 0;
  if (number.size() == digits) return false;
  int64_t value = 0;
  constexpr int64_t kTop = INT32_MAX, kBase = 10;
  for (size_t i = digits; i < number.size(); ++i) {
    if (number[i] < L'0' || number[i] > L'9') return false;
    value = value * kBase + (number[i] - L'0');
    if (value > kTop + 1) return false;
  }
  channel = digits ? -value : value;
  return channel <= kTop;
}

}  // namespace

std::vector<int32_t> Model::Matches(const std::wstring& text) const {
  std::vector<int32_t> found;
  const size_t records = tableMade ? std::min(table.size(), lines.size()) : 0;
  int64_t channel = 0;
  if (ChannelIn(text, channel)) {
    for (size_t line = 0; line < records; ++line) {
      if (table[line].source == channel || table[line].target == channel)
        found.push_back(static_cast<int32_t>(line));
    }
    return found;
  }
  if (text.find_first_not_of(L' ') == std::wstring::npos) return found;
  const std::wstring needle = Small(text);
  for (size_t line = 0; line < lines.size(); ++line) {
    if (Small(lines[line]).find(needle) != std::wstring::npos ||
        (line < records && Small(table[line].name).find(needle) != std::wstring::npos)) {
      found.push_back(static_cast<int32_t>(line));
    }
  }
  return found;
}

void Model::OpenFind() { findVisible = true; }

void Model::PressFindEnter() {
  if (findText.find_first_not_of(L' ') == std::wstring::npos) {
    findSaid = Said(TextId::FindBlank);
    ++Outcomes()["find: nothing typed"];
    return;
  }
  const std::vector<int32_t> found = Matches(findText);
  ++Outcomes()[found.empty() ? "find: nothing found" : "find: lines found"];
  if (found.empty()) {
    findSaid = Said(TextId::FindNone);
    return;
  }
  SelectLines(found);
  findSaid = found.size() == 1
                 ? Said(TextId::FindOne)
                 : Said(TextId::FindMany, {{u"count", static_cast<int64_t>(found.size())}});
}

void Model::PressFindNext() {
  if (findText.find_first_not_of(L' ') == std::wstring::npos) {
    OpenFind();
    ++Outcomes()["F3: nothing typed, the box shown"];
    return;
  }
  const std::vector<int32_t> found = Matches(findText);
  if (found.empty()) {
    findSaid = Said(TextId::FindNone);
    ++Outcomes()["F3: nothing found"];
    return;
  }
  // The first match after the caret, else the first.
  size_t next = 0;
  while (next < found.size() && found[next] <= caret) ++next;
  if (next == found.size()) {
    next = 0;
    ++Outcomes()["F3: round again"];
  }
  caret = found[next];
  findSaid = Said(TextId::FindPosition, {{u"position", static_cast<int64_t>(next + 1)},
                                         {u"count", static_cast<int64_t>(found.size())}});
}

void Model::FindFollowsConf() {
  if (!confVisible) findVisible = false;
}

std::vector<bool> Model::MenuEnabled() const {
  const bool anyLine = !lines.empty(), anySelected = !selection.empty();
  return {true, anySelected, anySelected, !undo_.empty(), !redo_.empty(), true, anyLine};
}

void Model::RightClick(int32_t line) {
  if (!std::binary_search(selection.begin(), selection.end(), line)) SelectOnly(line);
}

void Model::ChooseMenuItem(int32_t item) {
  switch (item) {
    case kMenuAdd:
      PressPlus();
      break;
    case kMenuModify:
      ModifySelected();
      break;
    case kMenuRemove:
      PressMinus();
      break;
    case kMenuUndo:
      Undo();
      break;
    case kMenuRedo:
      Redo();
      break;
    case kMenuFind:
      OpenFind();
      break;
    case kMenuSelectAll:
      SelectAll();
      break;
    default:
      break;
  }
}

}  // namespace tandrel::random_ops
