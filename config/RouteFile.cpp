// Reading and writing the route file: lines, comma-separated fields, checked
// decimal numbers, and a reason with its line number for every way a file can
// be bad.
#include "RouteFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

#include "Limits.h"
#include "WholeNumber.h"

namespace tandrel::config {
namespace {

constexpr char kFieldSeparator = ',';
constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kTrueWord = "True";
constexpr std::string_view kFalseWord = "False";
// Written in place of a label byte that would end the field or the line.
constexpr char kLabelStandIn = '?';

// A route line holds six fields; four leave out offset and invert.
constexpr size_t kFullFieldCount = 6;
constexpr size_t kShortFieldCount = 4;
constexpr size_t kSourceField = 0;
constexpr size_t kScaleField = 1;
constexpr size_t kTargetField = 2;
constexpr size_t kLabelField = 3;
constexpr size_t kOffsetField = 4;
constexpr size_t kInvertField = 5;

// The shortest route line, "0,0,0,\n", bounds how many routes a file of a
// given size can hold, so a short file announcing many routes reserves little.
constexpr size_t kShortestRouteLine = 7;
// Quoted file text in a reason is cut after this many bytes.
constexpr size_t kMaxQuotedBytes = 40;

// The lines of a file in order: text up to LF, one CR before it dropped. A
// last line without LF counts when it is not empty.
class LineCursor {
 public:
  explicit LineCursor(std::string_view bytes) : rest_(bytes) {}

  bool Next(std::string_view& line) {
    if (rest_.empty()) {
      return false;
    }
    const size_t end = rest_.find(kLineFeed);
    line = rest_.substr(0, end);
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    if (!line.empty() && line.back() == kCarriageReturn) {
      line.remove_suffix(1);
    }
    return true;
  }

 private:
  std::string_view rest_;
};

// The whole text as a decimal of Int; false for anything else, a number out
// of Int's range included.
template <typename Int>
bool ParseWhole(std::string_view digits, Int& value) {
  const std::optional<Int> number = text::WholeNumber<Int>(digits);
  if (number) {
    value = *number;
  }
  return number.has_value();
}

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
  return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(a) == lower(b);
  });
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  if (text.size() > kMaxQuotedBytes) {
    quoted.append(text.substr(0, kMaxQuotedBytes)).append("...");
  } else {
    quoted.append(text);
  }
  return quoted + "\"";
}

template <typename Int>
std::string RangeText() {
  return "a whole number from " + std::to_string(std::numeric_limits<Int>::min()) + " to " +
         std::to_string(std::numeric_limits<Int>::max());
}

template <typename Int>
bool ParseField(std::string_view text, const char* name, Int& value, std::string& reason) {
  if (ParseWhole(text, value)) {
    return true;
  }
  reason = std::string("the ") + name + " " + Quoted(text) + " is not " + RangeText<Int>();
  return false;
}

bool ParseInvert(std::string_view text, bool& invert, std::string& reason) {
  if (EqualsIgnoringCase(text, kTrueWord)) {
    invert = true;
    return true;
  }
  if (EqualsIgnoringCase(text, kFalseWord)) {
    invert = false;
    return true;
  }
  if (int32_t number = 0; ParseWhole(text, number)) {
    invert = number != 0;
    return true;
  }
  reason = "the invert field " + Quoted(text) + " is not True, False or " + RangeText<int32_t>();
  return false;
}

// Splits a line at its commas into at most kFullFieldCount fields; returns
// how many there are, kFullFieldCount also when more follow.
size_t SplitFields(std::string_view line, std::array<std::string_view, kFullFieldCount>& fields) {
  size_t count = 0;
  for (;;) {
    const size_t comma = line.find(kFieldSeparator);
    fields[count++] = line.substr(0, comma);
    if (comma == std::string_view::npos || count == kFullFieldCount) {
      return count;
    }
    line.remove_prefix(comma + 1);
  }
}

bool ParseRoute(std::string_view line, const LabelCodec& codec, RouteEntry& route, std::string& reason) {
  if (line.empty()) {
    reason = "the route line is empty";
    return false;
  }
  std::array<std::string_view, kFullFieldCount> fields;
  const size_t count = SplitFields(line, fields);
  if (count != kFullFieldCount && count != kShortFieldCount) {
    reason = "the route line has " + std::to_string(count) + (count == 1 ? " field" : " fields") +
             " where a route has " + std::to_string(kFullFieldCount) + " (or " + std::to_string(kShortFieldCount) +
             " without offset and invert)";
    return false;
  }
  if (!ParseField(fields[kSourceField], "source channel", route.SourceChannel, reason) ||
      !ParseField(fields[kScaleField], "scale", route.ScalePercent, reason) ||
      !ParseField(fields[kTargetField], "target channel", route.TargetChannel, reason)) {
    return false;
  }
  route.Offset = 0;
  route.Invert = false;
  if (count == kFullFieldCount && (!ParseField(fields[kOffsetField], "offset", route.Offset, reason) ||
                                   !ParseInvert(fields[kInvertField], route.Invert, reason))) {
    return false;
  }
  route.Label = codec.Decode(fields[kLabelField]);
  return true;
}

ReadResult Failure(int line, std::string reason) { return ReadResult{{}, ReadFailure{line, std::move(reason)}}; }

void AppendDecimal(std::string& out, int64_t value) {
  std::array<char, std::numeric_limits<int64_t>::digits10 + 2> digits;
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  (void)error;  // the buffer holds every 64-bit value
  out.append(digits.data(), end);
}

}  // namespace

ReadResult ReadRouteFile(std::string_view bytes, const LabelCodec& codec) {
  LineCursor lines(bytes);
  std::string_view line;
  if (!lines.Next(line)) {
    return Failure(1, "the file is empty");
  }
  int32_t highestIndex = 0;
  if (!ParseWhole(line, highestIndex) || highestIndex < 0 || highestIndex > kMaxRouteIndex) {
    return Failure(1, "the first line " + Quoted(line) + " is not the highest route index, a whole number from 0 to " +
                          std::to_string(kMaxRouteIndex));
  }
  const int32_t count = highestIndex + 1;
  std::vector<RouteEntry> routes;
  routes.reserve(std::min(static_cast<size_t>(count), bytes.size() / kShortestRouteLine));
  for (int32_t index = 0; index < count; ++index) {
    const int lineNumber = FileLineOf(index);
    if (!lines.Next(line)) {
      return Failure(lineNumber, "the file ends after " + std::to_string(index) + " of the " + std::to_string(count) +
                                     " routes the first line announces");
    }
    RouteEntry route;
    std::string reason;
    if (!ParseRoute(line, codec, route, reason)) {
      return Failure(lineNumber, std::move(reason));
    }
    routes.push_back(std::move(route));
  }
  return ReadResult{std::move(routes), std::nullopt};
}

std::string WriteRouteFile(const std::vector<RouteEntry>& routes, const LabelCodec& codec) {
  if (routes.empty() || routes.size() > static_cast<size_t>(kMaxRoutes)) {
    return {};
  }
  constexpr size_t kTypicalLineBytes = 48;
  std::string out;
  out.reserve((routes.size() + 1) * kTypicalLineBytes);
  AppendDecimal(out, static_cast<int64_t>(routes.size()) - 1);
  out.append(kLineEnd);
  for (const RouteEntry& route : routes) {
    AppendDecimal(out, route.SourceChannel);
    out.push_back(kFieldSeparator);
    AppendDecimal(out, route.ScalePercent);
    out.push_back(kFieldSeparator);
    AppendDecimal(out, route.TargetChannel);
    out.push_back(kFieldSeparator);
    std::string label = codec.Encode(route.Label);
    std::replace_if(
        label.begin(), label.end(), [](char c) { return c == kFieldSeparator || c == kLineFeed; }, kLabelStandIn);
    out.append(label);
    out.push_back(kFieldSeparator);
    AppendDecimal(out, route.Offset);
    out.push_back(kFieldSeparator);
    out.append(route.Invert ? kTrueWord : kFalseWord);
    out.append(kLineEnd);
  }
  return out;
}

}  // namespace tandrel::config
