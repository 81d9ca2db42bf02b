// Utf8Codec: the label codec of UTF-8, for route files that begin with a UTF-8
// byte order mark (a text editor saved them so) and for CSV files.
#pragma once

#include <string>
#include <string_view>

#include "config/LabelCodec.h"

namespace tandrel::config {

// The UTF-8 byte order mark.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

class Utf8Codec final : public LabelCodec {
 public:
  // Each well-formed UTF-8 sequence becomes its character; every byte of a
  // malformed one (overlong, a surrogate, above U+10FFFF, cut short) becomes
  // U+FFFD.
  std::u16string Decode(std::string_view bytes) const override;
  // Each character to UTF-8; a lone surrogate becomes U+FFFD's bytes.
  std::string Encode(std::u16string_view text) const override;
};

}  // namespace tandrel::config
