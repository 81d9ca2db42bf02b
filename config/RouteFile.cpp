// Reading and writing the route file: lines, comma-separated fields, checked
// decimal numbers, and a reason with its line number for every way a file can
// be bad.
#include "config/RouteFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

#include "config/Utf8Codec.h"
#include "mirror/Limits.h"
#include "mirror/RouteCurve.h"
#include "text/Folding.h"
#include "text/Texts.h"
#include "text/WholeNumber.h"

namespace tandrel::config {
namespace {

using text::EqualsIgnoringCase;
using text::FileText;
using text::Message;
using text::TextId;

constexpr char kFieldSeparator = ',';
constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kTrueWord = "True";
constexpr std::string_view kFalseWord = "False";
// The words for true and false as Windows writes them in other languages;
// files saved where the host runs in those languages carry them.
constexpr std::array<std::string_view, 6> kOtherTrueWords{"Wahr", "Vrai", "Verdadero",
                                                          "Vero", "Waar", "Verdadeiro"};
constexpr std::array<std::string_view, 4> kOtherFalseWords{"Falsch", "Faux", "Falso", "Onwaar"};
constexpr char kKeyValueSeparator = '=';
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

// The file's text as a reason quotes it: cut short after kMaxQuotedBytes.
FileText Quoted(std::string_view text) {
  if (text.size() > kMaxQuotedBytes)
    return FileText{std::string(text.substr(0, kMaxQuotedBytes)) + "..."};
  return FileText{std::string(text)};
}

// Text of this reader's own (a key's name), ASCII.
std::u16string Widened(std::string_view ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

// "a whole number from low to high".
Message Range(int64_t low, int64_t high) {
  return Message{TextId::WholeNumberRange, {{u"low", low}, {u"high", high}}};
}

template <typename Int>
Message RangeOf() {
  return Range(std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max());
}

// A numeric field; notNumber names it in the reason.
template <typename Int>
bool ParseField(std::string_view text, TextId notNumber, Int& value, Message& reason) {
  if (ParseWhole(text, value)) {
    return true;
  }
  reason = Message{notNumber, {{u"text", Quoted(text)}, {u"range", RangeOf<Int>()}}};
  return false;
}

bool IsOneOf(std::string_view text, std::string_view word,
             std::span<const std::string_view> others) {
  return EqualsIgnoringCase(text, word) ||
         std::any_of(others.begin(), others.end(),
                     [text](std::string_view other) { return EqualsIgnoringCase(text, other); });
}

bool ParseInvert(std::string_view text, bool& invert, Message& reason) {
  if (IsOneOf(text, kTrueWord, kOtherTrueWords)) {
    invert = true;
    return true;
  }
  if (IsOneOf(text, kFalseWord, kOtherFalseWords)) {
    invert = false;
    return true;
  }
  if (int32_t number = 0; ParseWhole(text, number)) {
    invert = number != 0;
    return true;
  }
  reason =
      Message{TextId::InvertNotWord, {{u"text", Quoted(text)}, {u"range", RangeOf<int32_t>()}}};
  return false;
}

// Splits a line at its commas into at most kFullFieldCount fields; returns
// how many there are, kFullFieldCount also when more follow, which are left
// in rest (empty when none follow).
size_t SplitFields(std::string_view line, std::array<std::string_view, kFullFieldCount>& fields,
                   std::optional<std::string_view>& rest) {
  size_t count = 0;
  for (;;) {
    const size_t comma = line.find(kFieldSeparator);
    fields[count++] = line.substr(0, comma);
    if (comma == std::string_view::npos) {
      return count;
    }
    line.remove_prefix(comma + 1);
    if (count == kFullFieldCount) {
      rest = line;
      return count;
    }
  }
}

// The limits a low= or high= field may hold.
bool ParseLimit(std::string_view value, std::string_view key, uint8_t& limit, Message& reason) {
  if (int32_t number = 0;
      ParseWhole(value, number) && number >= kLowestLimit && number <= kHighestLimit) {
    limit = static_cast<uint8_t>(number);
    return true;
  }
  reason = Message{TextId::LimitNotNumber,
                   {{u"key", Widened(key)},
                    {u"text", Quoted(value)},
                    {u"range", Range(kLowestLimit, kHighestLimit)}}};
  return false;
}

std::optional<std::string> LimitText(uint8_t limit, uint8_t byDefault) {
  if (limit == byDefault) return std::nullopt;
  return std::to_string(limit);
}

// A route's own key=value field: its key, how its value is read into the
// route's extras, and the value written for them (none where the extra is
// at its default, so a route without extras is written as before).
struct RouteKey {
  std::string_view key;
  bool (*read)(std::string_view value, const LabelCodec& codec, RouteExtras& extras,
               Message& reason);
  std::optional<std::string> (*write)(const RouteExtras& extras, const LabelCodec& codec);
};

// Reader and writer both go through this table, in this order, so no key is
// read that is not written, nor the reverse.
constexpr RouteKey kRouteKeys[] = {
    {kLowKey,
     [](std::string_view value, const LabelCodec&, RouteExtras& extras, Message& reason) {
       return ParseLimit(value, kLowKey, extras.Low, reason);
     },
     [](const RouteExtras& extras, const LabelCodec&) {
       return LimitText(extras.Low, kLowestLimit);
     }},
    {kHighKey,
     [](std::string_view value, const LabelCodec&, RouteExtras& extras, Message& reason) {
       return ParseLimit(value, kHighKey, extras.High, reason);
     },
     [](const RouteExtras& extras, const LabelCodec&) {
       return LimitText(extras.High, kHighestLimit);
     }},
    {kCurveKey,
     [](std::string_view value, const LabelCodec&, RouteExtras& extras, Message& reason) {
       return ParseCurveText(value, extras.Curve, reason);
     },
     [](const RouteExtras& extras, const LabelCodec&) -> std::optional<std::string> {
       if (extras.Curve.kind == CurveKind::Linear) return std::nullopt;
       return FormatCurveText(extras.Curve);
     }},
    {kNameKey,
     [](std::string_view value, const LabelCodec& codec, RouteExtras& extras, Message& reason) {
       extras.Name = codec.Decode(value);
       if (IsValidRouteName(extras.Name)) return true;
       reason = Message{TextId::NameNotValid,
                        {{u"text", Quoted(value)}, {u"most", kMaxRouteNameLength}}};
       return false;
     },
     [](const RouteExtras& extras, const LabelCodec& codec) -> std::optional<std::string> {
       if (extras.Name.empty()) return std::nullopt;
       return codec.Encode(extras.Name);
     }},
};

// The key=value fields after the sixth, into the route's extras (or the
// caller's fields).
bool ParseExtras(std::string_view rest, const LabelCodec& codec,
                 std::span<const ExtraField> moreFields, size_t routeIndex, RouteExtras& extras,
                 Message& reason) {
  constexpr size_t kOwnCount = std::size(kRouteKeys);
  const size_t knownCount = kOwnCount + moreFields.size();
  auto keyAt = [&](size_t k) {
    return k < kOwnCount ? kRouteKeys[k].key : moreFields[k - kOwnCount].key;
  };
  std::vector<bool> seen(knownCount, false);
  for (;;) {
    const size_t comma = rest.find(kFieldSeparator);
    const std::string_view field = rest.substr(0, comma);
    const size_t equals = field.find(kKeyValueSeparator);
    // A field that is no key=value (an empty one too) is passed over, as
    // files with more than six fields always were; a key=value field must be
    // known.
    if (equals != std::string_view::npos) {
      const std::string_view key = field.substr(0, equals);
      const std::string_view value = field.substr(equals + 1);
      size_t known = 0;
      while (known < knownCount && !EqualsIgnoringCase(key, keyAt(known))) ++known;
      if (known == knownCount) {
        std::string keys;
        for (size_t k = 0; k < knownCount; ++k) keys.append(k == 0 ? "" : ", ").append(keyAt(k));
        reason =
            Message{TextId::UnknownKey,
                    {{u"field", Quoted(field)}, {u"key", Quoted(key)}, {u"keys", Widened(keys)}}};
        return false;
      }
      if (seen[known]) {
        reason = Message{TextId::KeyTwice, {{u"key", Quoted(key)}}};
        return false;
      }
      seen[known] = true;
      const bool good = known < kOwnCount
                            ? kRouteKeys[known].read(value, codec, extras, reason)
                            : moreFields[known - kOwnCount].read(routeIndex, value, reason);
      if (!good) return false;
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (extras.Low > extras.High) {
    reason = Message{TextId::LowAboveHigh, {{u"low", extras.Low}, {u"high", extras.High}}};
    return false;
  }
  return true;
}

bool ParseRoute(std::string_view line, const LabelCodec& codec,
                std::span<const ExtraField> moreFields, size_t routeIndex, RouteEntry& route,
                Message& reason) {
  if (line.empty()) {
    reason = Message{TextId::RouteLineEmpty, {}};
    return false;
  }
  std::array<std::string_view, kFullFieldCount> fields;
  std::optional<std::string_view> rest;
  const size_t count = SplitFields(line, fields, rest);
  if (count != kFullFieldCount && count != kShortFieldCount) {
    reason = Message{count == 1 ? TextId::RouteLineOneField : TextId::RouteLineFields,
                     {{u"count", count}, {u"full", kFullFieldCount}, {u"short", kShortFieldCount}}};
    return false;
  }
  if (!ParseField(fields[kSourceField], TextId::SourceChannelNotNumber, route.SourceChannel,
                  reason) ||
      !ParseField(fields[kScaleField], TextId::ScaleNotNumber, route.ScalePercent, reason) ||
      !ParseField(fields[kTargetField], TextId::TargetChannelNotNumber, route.TargetChannel,
                  reason)) {
    return false;
  }
  route.Offset = 0;
  route.Invert = false;
  if (count == kFullFieldCount &&
      (!ParseField(fields[kOffsetField], TextId::OffsetNotNumber, route.Offset, reason) ||
       !ParseInvert(fields[kInvertField], route.Invert, reason))) {
    return false;
  }
  route.Label = codec.Decode(fields[kLabelField]);
  return !rest || ParseExtras(*rest, codec, moreFields, routeIndex, route.Extras, reason);
}

// Whether codec writes text so that it reads back unchanged.
bool Holds(const LabelCodec& codec, std::u16string_view text) {
  return text.empty() || codec.Decode(codec.Encode(text)) == text;
}

void AppendWithoutSeparators(std::string& out, std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == kFieldSeparator || c == kLineFeed; },
      kLabelStandIn);
  out.append(text);
}

// ",key=value" for each of the route's own fields and then each of
// moreFields that has a value for it.
void AppendExtras(std::string& out, const RouteEntry& route, size_t routeIndex,
                  const LabelCodec& codec, std::span<const ExtraField> moreFields) {
  auto field = [&out](std::string_view key, std::string value) {
    out.append(1, kFieldSeparator).append(key).push_back(kKeyValueSeparator);
    AppendWithoutSeparators(out, std::move(value));
  };
  for (const RouteKey& key : kRouteKeys) {
    if (std::optional<std::string> value = key.write(route.Extras, codec)) {
      field(key.key, std::move(*value));
    }
  }
  for (const ExtraField& more : moreFields) {
    if (std::optional<std::string> value = more.write(routeIndex)) {
      field(more.key, std::move(*value));
    }
  }
}

// A failed read; the file's text in reason read with codec.
ReadResult Failure(int line, Message reason, const LabelCodec& codec) {
  text::DecodeFileText(reason, [&codec](std::string_view bytes) { return codec.Decode(bytes); });
  return ReadResult{{}, ReadFailure{line, std::move(reason)}};
}

void AppendDecimal(std::string& out, int64_t value) {
  std::array<char, std::numeric_limits<int64_t>::digits10 + 2> digits;
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  (void)error;  // the buffer holds every 64-bit value
  out.append(digits.data(), end);
}

}  // namespace

ReadResult ReadRouteFile(std::string_view bytes, const LabelCodec& codec,
                         std::span<const ExtraField> moreFields) {
  // A text editor that saved the file as UTF-8 put a byte order mark first;
  // its text is UTF-8 then, whatever the system's code page.
  const Utf8Codec utf8;
  const LabelCodec& textCodec = bytes.starts_with(kUtf8ByteOrderMark) ? utf8 : codec;
  if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
  LineCursor lines(bytes);
  std::string_view line;
  if (!lines.Next(line)) {
    return Failure(1, Message{TextId::FileEmpty, {}}, textCodec);
  }
  int32_t highestIndex = 0;
  if (!ParseWhole(line, highestIndex) || highestIndex < 0 || highestIndex > kMaxRouteIndex) {
    return Failure(1,
                   Message{TextId::FirstLineNotIndex,
                           {{u"text", Quoted(line)}, {u"range", Range(0, kMaxRouteIndex)}}},
                   textCodec);
  }
  const int32_t count = highestIndex + 1;
  std::vector<RouteEntry> routes;
  routes.reserve(std::min(static_cast<size_t>(count), bytes.size() / kShortestRouteLine));
  for (int32_t index = 0; index < count; ++index) {
    const int lineNumber = FileLineOf(index);
    if (!lines.Next(line)) {
      return Failure(lineNumber,
                     Message{TextId::FileEndsEarly, {{u"read", index}, {u"count", count}}},
                     textCodec);
    }
    RouteEntry route;
    Message reason;
    if (!ParseRoute(line, textCodec, moreFields, static_cast<size_t>(index), route, reason)) {
      return Failure(lineNumber, std::move(reason), textCodec);
    }
    routes.push_back(std::move(route));
  }
  return ReadResult{std::move(routes), std::nullopt};
}

std::string WriteRouteFile(const std::vector<RouteEntry>& routes, const LabelCodec& codec,
                           std::span<const ExtraField> moreFields) {
  if (routes.empty() || routes.size() > static_cast<size_t>(kMaxRoutes)) {
    return {};
  }
  // Text the code page cannot hold (a name typed in another script, a label
  // from a UTF-8 file) would come back as '?': such a file is written as
  // UTF-8 with a byte order mark instead, which this reader reads as such.
  const Utf8Codec utf8;
  const LabelCodec& textCodec =
      std::all_of(routes.begin(), routes.end(),
                  [&codec](const RouteEntry& route) {
                    return Holds(codec, route.Label) && Holds(codec, route.Extras.Name);
                  })
          ? codec
          : utf8;
  constexpr size_t kTypicalLineBytes = 48;
  std::string out;
  out.reserve((routes.size() + 1) * kTypicalLineBytes);
  if (&textCodec == &utf8) out.append(kUtf8ByteOrderMark);
  AppendDecimal(out, static_cast<int64_t>(routes.size()) - 1);
  out.append(kLineEnd);
  for (const RouteEntry& route : routes) {
    AppendDecimal(out, route.SourceChannel);
    out.push_back(kFieldSeparator);
    AppendDecimal(out, route.ScalePercent);
    out.push_back(kFieldSeparator);
    AppendDecimal(out, route.TargetChannel);
    out.push_back(kFieldSeparator);
    AppendWithoutSeparators(out, textCodec.Encode(route.Label));
    out.push_back(kFieldSeparator);
    AppendDecimal(out, route.Offset);
    out.push_back(kFieldSeparator);
    out.append(route.Invert ? kTrueWord : kFalseWord);
    AppendExtras(out, route, static_cast<size_t>(&route - routes.data()), textCodec, moreFields);
    out.append(kLineEnd);
  }
  return out;
}

}  // namespace tandrel::config
