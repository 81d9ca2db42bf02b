// Tests of the Latin-1 label codec: every byte maps to its own character and
// back, and a character 8 bits cannot hold becomes exactly one '?'.
#include <gtest/gtest.h>

#include <string>

#include "config/Latin1Codec.h"

namespace tandrel::config {
namespace {

constexpr int kByteValues = 256;

TEST(Latin1CodecTest, EveryByteIsItsOwnCharacterBothWays) {
  const Latin1Codec codec;
  std::string bytes;
  std::u16string text;
  for (int value = 0; value < kByteValues; ++value) {
    bytes.push_back(static_cast<char>(value));
    text.push_back(static_cast<char16_t>(value));
  }
  EXPECT_EQ(codec.Decode(bytes), text);
  EXPECT_EQ(codec.Encode(text), bytes);
}

TEST(Latin1CodecTest, EncodesOtherCharactersAsOneQuestionMarkEach) {
  const Latin1Codec codec;
  struct Case {
    const char* name;
    std::u16string text;
    std::string expected;
  };
  const Case cases[]{
      {"FirstOutsideLatin1", u"a\u0100b", "a?b"},
      {"EuroSign", u"5 \u20ac", "5 ?"},
      {"SurrogatePairIsOneCharacter", u"x\U0001F3B5y", "x?y"},
      {"LoneHighSurrogate", std::u16string{u'x', char16_t{0xD800}, u'y'}, "x?y"},
      {"LoneLowSurrogate", std::u16string{u'x', char16_t{0xDC00}, u'y'}, "x?y"},
      {"HighSurrogateAtTheEnd", std::u16string{u'x', char16_t{0xDBFF}}, "x?"},
      {"TwoHighSurrogates", std::u16string{char16_t{0xD800}, char16_t{0xD800}, char16_t{0xDC00}},
       "??"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(codec.Encode(c.text), c.expected);
  }
}

}  // namespace
}  // namespace tandrel::config
