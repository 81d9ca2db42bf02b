// LabelCodec: turns a route label between the 8-bit text of a route file and
// the UTF-16 text the plug-in keeps. The Windows shell implements it with the
// ANSI code page; Latin1Codec is the portable one for tests, fuzzer and bench.
#pragma once

#include <string>
#include <string_view>

namespace tandrel::config {

class LabelCodec {
 public:
  virtual ~LabelCodec() = default;
  // The label as stored in a file (any bytes) to its text.
  virtual std::u16string Decode(std::string_view bytes) const = 0;
  // The text to the bytes stored in a file; characters the 8-bit code page
  // lacks become whatever the codec substitutes for them.
  virtual std::string Encode(std::u16string_view text) const = 0;
};

}  // namespace tandrel::config
