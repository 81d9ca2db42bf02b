// Reading a typed channel value.
#include "host/desk/logic/ChannelValueInput.h"

#include "mirror/Limits.h"
#include "text/WholeNumber.h"

namespace tandrel::desk {
namespace {

constexpr std::string_view kBlanks = " \t";

std::string Range() {
  return "a whole number from " + std::to_string(kDmxMin) + " to " + std::to_string(kDmxMax);
}

}  // namespace

ChannelValueInput ReadChannelValue(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) {
    return {std::nullopt, "Type a channel value: " + Range() + "."};
  }
  const std::string_view trimmed = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
  const std::string refused =
      "\"" + std::string(trimmed) + "\" is no channel value: type " + Range() + ".";
  // No sign, not even "-0".
  const std::optional<int> value =
      trimmed.front() == '-' ? std::nullopt : text::WholeNumber<int>(trimmed);
  if (!value || *value < kDmxMin || *value > kDmxMax) return {std::nullopt, refused};
  return {*value, {}};
}

}  // namespace tandrel::desk
