// Messages as the native tests compare them: in English, as the bytes of
// the file text they quote (a route file read with Latin1Codec: U+0000 to
// U+00FF as the byte of that number; a character beyond, from a UTF-8 file,
// as its UTF-8), and printed so in a failed assertion.
#pragma once

#include <ostream>
#include <string>

#include "config/Utf8Codec.h"
#include "text/Message.h"

namespace tandrel::text {

inline std::string EnglishBytes(const Message& message) {
  const std::u16string text = Render(message, Language::English);
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] <= 0xFF) {
      bytes.push_back(static_cast<char>(text[i]));
      continue;
    }
    const bool pair = text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size();
    bytes.append(config::Utf8Codec().Encode(std::u16string_view(text).substr(i, pair ? 2 : 1)));
    if (pair) ++i;
  }
  return bytes;
}

inline std::ostream& operator<<(std::ostream& os, const Message& message) {
  return os << EnglishBytes(message);
}

}  // namespace tandrel::text
