// Utf8Codec: UTF-8 to UTF-16 and back, U+FFFD for what is malformed.
#include "config/Utf8Codec.h"

#include <cstdint>

namespace tandrel::config {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastOneUnit = 0xFFFF;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kFirstHighSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kLastHighSurrogate = 0xDBFF;
constexpr char32_t kLastLowSurrogate = 0xDFFF;
constexpr char32_t kSupplementaryBase = 0x10000;
constexpr int kSurrogateBits = 10;
constexpr char32_t kSurrogateMask = 0x3FF;
constexpr unsigned kContinuationMask = 0xC0;
constexpr unsigned kContinuationTag = 0x80;
constexpr unsigned kContinuationBits = 6;
constexpr char32_t kContinuationValue = 0x3F;

// Lead byte -> sequence length and its value bits; 0 for a byte no sequence
// starts with.
struct Lead {
  int length;
  char32_t bits;
  char32_t lowest;  // the lowest code point the length may carry (no overlong forms)
};
Lead LeadOf(unsigned byte) {
  if (byte < 0x80) return {1, byte, 0};
  if ((byte & 0xE0) == 0xC0) return {2, byte & 0x1F, 0x80};
  if ((byte & 0xF0) == 0xE0) return {3, byte & 0x0F, 0x800};
  if ((byte & 0xF8) == 0xF0) return {4, byte & 0x07, kSupplementaryBase};
  return {0, 0, 0};
}

void AppendUtf16(std::u16string& text, char32_t code) {
  if (code <= kLastOneUnit) {
    text.push_back(static_cast<char16_t>(code));
    return;
  }
  const char32_t above = code - kSupplementaryBase;
  text.push_back(static_cast<char16_t>(kFirstHighSurrogate + (above >> kSurrogateBits)));
  text.push_back(static_cast<char16_t>(kFirstLowSurrogate + (above & kSurrogateMask)));
}

void AppendUtf8(std::string& bytes, char32_t code) {
  auto put = [&bytes](unsigned value) {
    bytes.push_back(static_cast<char>(static_cast<unsigned char>(value)));
  };
  if (code < 0x80) {
    put(code);
  } else if (code < 0x800) {
    put(0xC0 | (code >> 6));
    put(kContinuationTag | (code & kContinuationValue));
  } else if (code < kSupplementaryBase) {
    put(0xE0 | (code >> 12));
    put(kContinuationTag | ((code >> 6) & kContinuationValue));
    put(kContinuationTag | (code & kContinuationValue));
  } else {
    put(0xF0 | (code >> 18));
    put(kContinuationTag | ((code >> 12) & kContinuationValue));
    put(kContinuationTag | ((code >> 6) & kContinuationValue));
    put(kContinuationTag | (code & kContinuationValue));
  }
}

}  // namespace

std::u16string Utf8Codec::Decode(std::string_view bytes) const {
  std::u16string text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const Lead lead = LeadOf(static_cast<unsigned char>(bytes[i]));
    bool good = lead.length > 0 && i + static_cast<size_t>(lead.length) <= bytes.size();
    char32_t code = lead.bits;
    for (int k = 1; good && k < lead.length; ++k) {
      const unsigned next = static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]);
      good = (next & kContinuationMask) == kContinuationTag;
      code = (code << kContinuationBits) | (next & kContinuationValue);
    }
    good = good && code >= lead.lowest && code <= kLastCodePoint &&
           (code < kFirstSurrogate || code > kLastSurrogate);
    if (!good) {
      text.push_back(static_cast<char16_t>(kReplacement));
      ++i;
      continue;
    }
    AppendUtf16(text, code);
    i += static_cast<size_t>(lead.length);
  }
  return text;
}

std::string Utf8Codec::Encode(std::u16string_view text) const {
  std::string bytes;
  bytes.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    if (code >= kFirstHighSurrogate && code <= kLastHighSurrogate && i + 1 < text.size() &&
        text[i + 1] >= kFirstLowSurrogate && text[i + 1] <= kLastLowSurrogate) {
      code = kSupplementaryBase + ((code - kFirstHighSurrogate) << kSurrogateBits) +
             (static_cast<char32_t>(text[i + 1]) - kFirstLowSurrogate);
      ++i;
    } else if (code >= kFirstSurrogate && code <= kLastSurrogate) {
      code = kReplacement;
    }
    AppendUtf8(bytes, code);
  }
  return bytes;
}

}  // namespace tandrel::config
