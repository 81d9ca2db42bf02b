// Text for the terminal: the file's own bytes (labels, quoted fields) and the
// names a user typed, as one printable line each, and the "line 3, 7" lists
// every finding starts with.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tandrel::routes {

// Text from a route file, read as ISO 8859-1 (as Latin1Codec decodes labels),
// as UTF-8: printable characters as they are, control characters (U+0000 to
// U+001F, U+007F to U+009F) as \xHH, so the result is always one line.
std::string PrintableFileText(std::string_view bytes);
// The same for a label: U+0000..U+00FF as above, any other character (from
// a UTF-8 file) as its UTF-8.
std::string PrintableLabel(std::u16string_view label);
// A name as the user gave it (a path, an argument): bytes as they are, only
// control bytes as \xHH, so a name in any encoding stays one line.
std::string PrintableName(std::string_view name);

// "line 3" or "line 3, 7, 9" for the file line numbers given.
std::string LineList(std::span<const int32_t> lines);

}  // namespace tandrel::routes
