// Latin1Codec: the label codec of ISO 8859-1, where byte b is character U+00bb.
// Needs no operating system, so tests, the fuzzer and the bench use it.
#pragma once

#include <string>
#include <string_view>

#include "config/LabelCodec.h"

namespace tandrel::config {

class Latin1Codec final : public LabelCodec {
 public:
  // Every byte 0..255 becomes U+0000..U+00FF.
  std::u16string Decode(std::string_view bytes) const override;
  // U+0000..U+00FF become bytes 0..255; every other character becomes one '?'
  // (a surrogate pair is one character, a lone surrogate is one too).
  std::string Encode(std::u16string_view text) const override;
};

}  // namespace tandrel::config
