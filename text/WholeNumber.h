// WholeNumber: a whole decimal number read from text, the same way wherever
// this project reads one (route files, command lines, typed values). The
// whole text must be an optional '-' and the digits 0 to 9: no blanks, no
// '+', no other characters. A number outside Int's range is no number: it
// never wraps or is cut to the range. DecimalText writes a number in that
// form, as the plug-in shows numbers (list lines, channel lists, messages).
#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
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

// How many digits DecimalText writes for a value of 0 or more.
constexpr int DecimalDigits(int64_t value) {
  int digits = 1;
  for (; value >= 10; value /= 10) ++digits;
  return digits;
}

// value as plain decimal digits, '-' before a negative one.
template <typename Int>
std::u16string DecimalText(Int value) {
  std::array<char, std::numeric_limits<Int>::digits10 + 3> digits;
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  (void)error;  // the array holds every value of Int
  return std::u16string(digits.data(), end);
}

}  // namespace tandrel::text
