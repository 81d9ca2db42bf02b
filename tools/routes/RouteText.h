// Text for the terminal: the file's own bytes (labels, quoted fields), the
// names a user typed and the reasons shared with the plug-in, as one
// printable line each, and the "line 3, 7" lists every finding starts with.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "text/Message.h"

namespace tandrel::routes {

// A label as UTF-8: printable characters as they are, control characters
// (U+0000 to U+001F, U+007F to U+009F) as \xHH, so the result is always one
// line.
std::string PrintableLabel(std::u16string_view label);
// A name as the user gave it (a path, an argument): bytes as they are, only
// control bytes as \xHH, so a name in any encoding stays one line.
std::string PrintableName(std::string_view name);

// A reason the tool shares with the plug-in (a route file's refusal, a slider
// range), always in English whatever language the plug-in speaks, as one
// printable line like a label.
std::string EnglishText(const text::Message& reason);

// "line 3" or "line 3, 7, 9" for the file line numbers given.
std::string LineList(std::span<const int32_t> lines);

}  // namespace tandrel::routes
