// Latin1Codec: ISO 8859-1 to UTF-16 and back, '?' for what 8 bits cannot hold.
#include "config/Latin1Codec.h"

namespace tandrel::config {
namespace {

constexpr char16_t kLastLatin1 = 0x00FF;
constexpr char16_t kFirstHighSurrogate = 0xD800;
constexpr char16_t kLastHighSurrogate = 0xDBFF;
constexpr char16_t kFirstLowSurrogate = 0xDC00;
constexpr char16_t kLastLowSurrogate = 0xDFFF;
constexpr char kUnmappable = '?';

bool IsHighSurrogate(char16_t unit) {
  return unit >= kFirstHighSurrogate && unit <= kLastHighSurrogate;
}
bool IsLowSurrogate(char16_t unit) {
  return unit >= kFirstLowSurrogate && unit <= kLastLowSurrogate;
}

}  // namespace

std::u16string Latin1Codec::Decode(std::string_view bytes) const {
  std::u16string text;
  text.reserve(bytes.size());
  for (char byte : bytes) {
    text.push_back(static_cast<char16_t>(static_cast<unsigned char>(byte)));
  }
  return text;
}

std::string Latin1Codec::Encode(std::u16string_view text) const {
  std::string bytes;
  bytes.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit <= kLastLatin1) {
      bytes.push_back(static_cast<char>(static_cast<unsigned char>(unit)));
      continue;
    }
    bytes.push_back(kUnmappable);
    // The two halves of a character above U+FFFF make one '?'.
    if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      ++i;
    }
  }
  return bytes;
}

}  // namespace tandrel::config
