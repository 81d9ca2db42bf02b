// Tests of the plug-in's texts: patterns filled in by name whatever the
// order of their parts, values never read as patterns, file text read with
// the file's code page, every language's pattern keeping the English one's
// parts; and the one way letter case and blanks are handled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "text/Folding.h"
#include "text/Message.h"
#include "text/Texts.h"

namespace tandrel::text {
namespace {

struct FillCase {
  std::string name;
  std::u16string pattern;
  std::vector<Part> parts;
  std::u16string expected;
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class FillInTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillInTest, PutsEachPartWhereThePatternNamesIt) {
  const FillCase& c = GetParam();
  EXPECT_EQ(FillIn(c.pattern, c.parts, Language::English), c.expected);
}

const Message kRange{TextId::WholeNumberRange, {{u"low", 1}, {u"high", 512}}};

INSTANTIATE_TEST_SUITE_P(
    Patterns, FillInTest,
    ::testing::Values(
        // A language whose word order differs names the parts in another order.
        FillCase{"PartsInAnotherOrder",
                 u"{count} routes, {read} read",
                 {{u"read", 2}, {u"count", 3}},
                 u"3 routes, 2 read"},
        FillCase{"APartTwice",
                 u"{max} becomes {min}, {min} becomes {max}",
                 {{u"min", 0}, {u"max", 255}},
                 u"255 becomes 0, 0 becomes 255"},
        // A path or a label may hold braces: a value is never a pattern.
        FillCase{"BracesInAValue",
                 u"file {path}: {why}",
                 {{u"path", u"C:\\{why}\\{path}"}, {u"why", u"gone"}},
                 u"file C:\\{why}\\{path}: gone"},
        FillCase{"BracesThatNameNoPart",
                 u"{ {} {1} {a b} {missing} {",
                 {{u"a", u"x"}},
                 u"{ {} {1} {a b} {missing} {"},
        FillCase{"NumbersOfEveryKind",
                 u"{a} {b} {c} {d}",
                 {{u"a", int32_t{-2147483647 - 1}},
                  {u"b", uint8_t{255}},
                  {u"c", size_t{40}},
                  {u"d", int16_t{-32768}}},
                 u"-2147483648 255 40 -32768"},
        // A reason inside a refusal is worded in the same language.
        FillCase{"AMessageInAPart",
                 u"Count must be {range}.",
                 {{u"range", kRange}},
                 u"Count must be a whole number from 1 to 512."},
        // File text not yet read with the file's code page: each byte its character.
        FillCase{
            "FileTextUndecoded", u"\"{text}\"", {{u"text", FileText{"caf\xe9"}}}, u"\"caf\u00e9\""},
        FillCase{"AtTheEnds", u"{a}{b}", {{u"a", u"x"}, {u"b", u"y"}}, u"xy"}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return info.param.name; });

TEST(MessageTest, FileTextIsReadWithTheFilesCodePageDownToNestedMessages) {
  // The quoted curve sits two messages deep, as in "Curve: the curve "…": …".
  Message reason{TextId::CurveBadPoints,
                 {{u"curve", FileText{"\xc3\xa9"}},
                  {u"why", Message{TextId::FirstPointInput, {{u"low", 0}}}}}};
  Message refusal{TextId::CurveRefused, {{u"reason", reason}}};
  int decoded = 0;
  DecodeFileText(refusal, [&decoded](std::string_view bytes) {
    ++decoded;
    EXPECT_EQ(bytes, "\xc3\xa9");
    return std::u16string(u"\u00e9");
  });
  EXPECT_EQ(decoded, 1);
  EXPECT_EQ(Render(refusal, Language::English),
            u"Curve: the curve \"\u00e9\": the first point's input must be 0.");
  // The message it was copied from keeps its bytes.
  EXPECT_EQ(Render(reason, Language::English),
            u"the curve \"\u00c3\u00a9\": the first point's input must be 0");
}

TEST(MessageTest, SaysWhenAPartIsLeftOut) {
  const Message whole{TextId::FileEndsEarly, {{u"read", 2}, {u"count", 3}}};
  const Message missing{TextId::FileEndsEarly, {{u"read", 2}}};
  const Message deep{TextId::CountRefused,
                     {{u"range", Message{TextId::WholeNumberRange, {{u"low", 1}}}}}};
  EXPECT_TRUE(FillsEveryPart(whole, Language::English));
  EXPECT_FALSE(FillsEveryPart(missing, Language::English));
  EXPECT_FALSE(FillsEveryPart(deep, Language::English));
  EXPECT_EQ(Render(missing, Language::English),
            u"the file ends after 2 of the {count} routes the first line announces");
}

// Every language words a pattern with the English one's parts, no more, no
// fewer; a text kept in route files is the same in every language.
TEST(TextTableTest, EveryLanguageKeepsTheEnglishParts) {
  for (size_t i = 0; i < kTextCount; ++i) {
    const auto id = static_cast<TextId>(i);
    SCOPED_TRACE(i);
    const std::u16string_view english = Text(id, Language::English);
    EXPECT_FALSE(english.empty());
    std::vector<std::u16string_view> englishParts = PartNames(english);
    std::sort(englishParts.begin(), englishParts.end());
    for (size_t l = 0; l < kLanguageCount; ++l) {
      const auto language = static_cast<Language>(l);
      std::vector<std::u16string_view> parts = PartNames(Text(id, language));
      std::sort(parts.begin(), parts.end());
      EXPECT_EQ(parts, englishParts) << "language " << l;
      if (UseOf(id) == TextUse::Stored) {
        EXPECT_EQ(Text(id, language), english);
      }
    }
  }
}

// The language in use words every look-up; a column still being written
// gives English where it has no text yet, and a text kept in route files
// never changes.
TEST(TextTableTest, TheLanguageInUseWordsEveryLookUp) {
  EXPECT_EQ(LanguageInUse(), Language::English) << "English until a language is set";
  const std::u16string_view englishHelp = Text(TextId::HelpText);
  UseLanguage(Language::German);
  EXPECT_EQ(Text(TextId::HelpText), Text(TextId::HelpText, Language::German));
  EXPECT_NE(Text(TextId::HelpText), englishHelp);
  EXPECT_TRUE(Text(TextId::HelpText).starts_with(u"Beschreibung\r\n"));
  for (size_t i = 0; i < kTextCount; ++i) {
    const auto id = static_cast<TextId>(i);
    EXPECT_FALSE(Text(id).empty()) << i;
    if (UseOf(id) == TextUse::Stored) {
      EXPECT_EQ(Text(id), Text(id, Language::English)) << i;
    }
  }
  EXPECT_EQ(Text(TextId::InvertMark), u"INV");
  UseLanguage(Language::English);
  EXPECT_EQ(Text(TextId::HelpText), englishHelp);
  EXPECT_EQ(Text(TextId::OkButton), u"OK");
  EXPECT_EQ(Format(TextId::FileEndsEarly, {{u"read", 2}, {u"count", 3}}),
            u"the file ends after 2 of the 3 routes the first line announces");
}

// ---------------------------------------------------------------------------
// Letter case and blanks.

TEST(FoldingTest, OnlyTheLettersAToZFold) {
  EXPECT_TRUE(EqualsIgnoringCase("ACTIVE", "active"));
  EXPECT_TRUE(EqualsIgnoringCase(u"Square", u"sQUARE"));
  EXPECT_TRUE(EqualsIgnoringCase(L"LiNeAr", L"linear"));
  EXPECT_FALSE(EqualsIgnoringCase("low", "lo"));
  EXPECT_FALSE(EqualsIgnoringCase("lo", "low"));
  // '@' and '[' lie next to 'A' and 'Z'; '`' and '{' next to 'a' and 'z'.
  EXPECT_FALSE(EqualsIgnoringCase("@[", "`{"));
  // Other letters keep their case: a file's words are English.
  EXPECT_FALSE(EqualsIgnoringCase(u"\u00c9", u"\u00e9"));
  EXPECT_FALSE(EqualsIgnoringCase(u"\u0130", u"i"));
  EXPECT_EQ(FoldedCase(std::string_view("Low=HIGH;Z[@")), "low=high;z[@");
  EXPECT_EQ(FoldedCase(std::u16string_view(u"\u00c9A")), u"\u00c9a");
}

struct TrimCase {
  std::string name;
  std::u16string text;
  std::string_view blanks;
  std::u16string expected;
};

void PrintTo(const TrimCase& c, std::ostream* os) { *os << c.name; }

class TrimmedTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimmedTest, TakesOnlyTheBlanksAtTheEnds) {
  const TrimCase& c = GetParam();
  EXPECT_EQ(Trimmed(std::u16string_view(c.text), c.blanks), c.expected);
  // Narrow text the same, where it is ASCII.
  if (std::all_of(c.text.begin(), c.text.end(), [](char16_t u) { return u < 0x80; })) {
    const std::string narrow(c.text.begin(), c.text.end());
    const std::string expected(c.expected.begin(), c.expected.end());
    EXPECT_EQ(Trimmed(std::string_view(narrow), c.blanks), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TrimmedTest,
    ::testing::Values(TrimCase{"SpacesRound", u"  12 ", kSpaces, u"12"},
                      TrimCase{"InnerBlanksStay", u" Front  wash\tL ", kSpaces, u"Front  wash\tL"},
                      TrimCase{"TabsOnlyWhereAsked", u"\t5 ", kSpaces, u"\t5"},
                      TrimCase{"TabsAndSpaces", u"\t 5 \t", kSpacesAndTabs, u"5"},
                      TrimCase{"AllBlank", u" \t ", kSpacesAndTabs, u""},
                      TrimCase{"Empty", u"", kSpaces, u""},
                      // U+0120 and U+0909 end in the bytes of a space and a tab.
                      TrimCase{"NoOtherCharacter", u"\u0120x\u0909", kSpacesAndTabs,
                               u"\u0120x\u0909"}),
    [](const ::testing::TestParamInfo<TrimCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tandrel::text
