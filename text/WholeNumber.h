// WholeNumber: a whole decimal number read from text, the same way wherever
// this project reads one (route files, command lines, typed values). The
// whole text must be an optional '-' and the digits 0 to 9: no blanks, no
// '+', no other characters. A number outside Int's range is no number: it
// never wraps or is cut to the range.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace tandrel::text {

template <typename Int>
std::optional<Int> WholeNumber(std::string_view text) {
  Int value{};
  const char* const last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value);
  if (text.empty() || error != std::errc{} || end != last) {
    return std::nullopt;
  }
  return value;
}

// The same for wide text (a Windows command line): any character other than
// '-' and the ASCII digits is no part of a number.
template <typename Int>
std::optional<Int> WholeNumber(std::wstring_view text) {
  std::string narrow;
  narrow.reserve(text.size());
  for (const wchar_t c : text) {
    if (c != L'-' && (c < L'0' || c > L'9')) {
      return std::nullopt;
    }
    narrow.push_back(static_cast<char>(c));
  }
  return WholeNumber<Int>(std::string_view(narrow));
}

}  // namespace tandrel::text
