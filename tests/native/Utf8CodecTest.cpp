// Tests of the UTF-8 label codec: characters of every length both ways, and
// U+FFFD for each byte of a malformed sequence, so a damaged file still loads
// with its good characters in place.
#include <gtest/gtest.h>

#include <string>

#include "config/Utf8Codec.h"

namespace tandrel::config {
namespace {

TEST(Utf8CodecTest, EveryLengthBothWays) {
  const Utf8Codec codec;
  const std::string bytes = "A\xc3\xbc\xe2\x82\xac\xf0\x9f\x8e\xad\x7f";
  const std::u16string text = u"A\u00fc\u20ac\U0001F3AD\u007f";
  EXPECT_EQ(codec.Decode(bytes), text);
  EXPECT_EQ(codec.Encode(text), bytes);
  EXPECT_EQ(codec.Encode(std::u16string(1, char16_t{0xDC00})), "\xef\xbf\xbd");
}

TEST(Utf8CodecTest, MalformedBytesBecomeReplacementCharacters) {
  const Utf8Codec codec;
  struct Case {
    const char* name;
    std::string bytes;
    std::u16string text;
  };
  const Case cases[] = {
      {"Latin-1 byte", "B\xfchne", u"B\ufffdhne"},
      {"cut short at the end", "a\xe2\x82", u"a\ufffd\ufffd"},
      {"overlong slash", "\xc0\xaf", u"\ufffd\ufffd"},
      {"surrogate", "\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},
      {"above U+10FFFF", "\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},
      {"lone continuation", "\x80x", u"\ufffdx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(codec.Decode(c.bytes), c.text);
  }
}

}  // namespace
}  // namespace tandrel::config
