// ChannelValueInput: reads the channel value a person typed into the desk
// ("200", " 17 "), or says plainly why it is no value the host can report.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tandrel::desk {

struct ChannelValueInput {
  std::optional<int> value;  // set when the text is a value
  std::string error;         // otherwise, a sentence for the user (UTF-8)
};

// Accepts a whole decimal number from kDmxMin to kDmxMax, spaces and tabs
// around it ignored, leading zeros allowed. Refuses everything else (empty,
// a sign, a fraction, letters, a number out of range however long) with a
// message that quotes the text. text is UTF-8.
ChannelValueInput ReadChannelValue(std::string_view text);

}  // namespace tandrel::desk
