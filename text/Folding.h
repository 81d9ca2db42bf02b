// Folding: the ASCII letter case and the blanks round a text, the one way
// every part of the project compares and trims what it reads (route-file
// keys and words, curve names, CSV headers, boxes typed into). Only the
// letters A to Z fold: a file's words are English, and a label's other
// letters are never compared without their case. For any character type.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>

namespace tandrel::text {

// c with A to Z made a to z; any other character as it is.
template <typename Char>
constexpr Char FoldedCase(Char c) {
  return c >= Char('A') && c <= Char('Z') ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}

// text with A to Z made a to z.
template <typename Char>
std::basic_string<Char> FoldedCase(std::basic_string_view<Char> text) {
  std::basic_string<Char> folded(text);
  std::transform(folded.begin(), folded.end(), folded.begin(),
                 [](Char c) { return FoldedCase(c); });
  return folded;
}
inline std::string FoldedCase(const char* text) { return FoldedCase(std::string_view(text)); }

// Whether text and word are the same but for the case of A to Z.
template <typename Char>
constexpr bool EqualsIgnoringCase(std::basic_string_view<Char> text,
                                  std::basic_string_view<Char> word) {
  return std::equal(text.begin(), text.end(), word.begin(), word.end(),
                    [](Char a, Char b) { return FoldedCase(a) == FoldedCase(b); });
}
inline bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
  return EqualsIgnoringCase<char>(text, word);
}
inline bool EqualsIgnoringCase(std::wstring_view text, std::wstring_view word) {
  return EqualsIgnoringCase<wchar_t>(text, word);
}
inline bool EqualsIgnoringCase(std::u16string_view text, std::u16string_view word) {
  return EqualsIgnoringCase<char16_t>(text, word);
}

// The blanks a typed box or a file's field may have round its text.
inline constexpr std::string_view kSpaces = " ";
inline constexpr std::string_view kSpacesAndTabs = " \t";

// text without the characters of blanks (ASCII) at its start and end.
template <typename Char>
constexpr std::basic_string_view<Char> Trimmed(std::basic_string_view<Char> text,
                                               std::string_view blanks) {
  const auto isBlank = [blanks](Char c) {
    const auto unit = static_cast<std::make_unsigned_t<Char>>(c);
    return unit < 0x80 && blanks.find(static_cast<char>(unit)) != blanks.npos;
  };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}
inline constexpr std::string_view Trimmed(std::string_view text, std::string_view blanks) {
  return Trimmed<char>(text, blanks);
}
inline constexpr std::wstring_view Trimmed(std::wstring_view text, std::string_view blanks) {
  return Trimmed<wchar_t>(text, blanks);
}
inline constexpr std::u16string_view Trimmed(std::u16string_view text, std::string_view blanks) {
  return Trimmed<char16_t>(text, blanks);
}

}  // namespace tandrel::text
