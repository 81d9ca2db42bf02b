// Tests of the one way numbers are read from text: the whole text or
// nothing, and a number beyond its type refused rather than wrapped (as
// atoi or a cast from long would give 4294967297 as 1).
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "text/WholeNumber.h"

namespace tandrel::text {
namespace {

struct NumberCase {
  std::string name;
  std::string text;
  std::optional<int32_t> asInt32;
  std::optional<int16_t> asInt16;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class WholeNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(WholeNumberTest, ReadsTheWholeTextOrNothing) {
  const NumberCase& c = GetParam();
  EXPECT_EQ(WholeNumber<int32_t>(c.text), c.asInt32);
  EXPECT_EQ(WholeNumber<int16_t>(c.text), c.asInt16);
  // Wide text (a Windows command line) reads the same.
  const std::wstring wide(c.text.begin(), c.text.end());
  EXPECT_EQ(WholeNumber<int32_t>(wide), c.asInt32);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeNumberTest,
    ::testing::Values(NumberCase{"Zero", "0", 0, 0}, NumberCase{"Plain", "512", 512, 512},
                      NumberCase{"Negative", "-128", -128, -128},
                      NumberCase{"LeadingZeros", "007", 7, 7},
                      NumberCase{"Int16Max", "32767", 32767, 32767},
                      NumberCase{"BeyondInt16", "32768", 32768, std::nullopt},
                      NumberCase{"Int16Min", "-32768", -32768, -32768},
                      NumberCase{"Int32Max", "2147483647", 2147483647, std::nullopt},
                      NumberCase{"BeyondInt32", "2147483648", std::nullopt, std::nullopt},
                      NumberCase{"WrapsToOneIn32Bits", "4294967297", std::nullopt, std::nullopt},
                      NumberCase{"Int32Min", "-2147483648", INT32_MIN, std::nullopt},
                      NumberCase{"BelowInt32", "-2147483649", std::nullopt, std::nullopt},
                      NumberCase{"Empty", "", std::nullopt, std::nullopt},
                      NumberCase{"MinusAlone", "-", std::nullopt, std::nullopt},
                      NumberCase{"PlusSign", "+5", std::nullopt, std::nullopt},
                      NumberCase{"LeadingBlank", " 5", std::nullopt, std::nullopt},
                      NumberCase{"TrailingBlank", "5 ", std::nullopt, std::nullopt},
                      NumberCase{"TrailingLetter", "12x", std::nullopt, std::nullopt},
                      NumberCase{"Fraction", "2.5", std::nullopt, std::nullopt},
                      NumberCase{"Hex", "0x10", std::nullopt, std::nullopt},
                      NumberCase{"TwoMinus", "--5", std::nullopt, std::nullopt}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return info.param.name; });

TEST(WholeNumberWideTest, DigitsOtherThanAsciiAreNoNumber) {
  // Arabic-Indic five and a fullwidth five; and a character whose low byte is '5'.
  for (const wchar_t* text : {L"\u0665", L"\uFF15", L"1\u0135"}) {
    SCOPED_TRACE(static_cast<int>(text[0]));
    EXPECT_EQ(WholeNumber<int32_t>(std::wstring_view(text)), std::nullopt);
  }
}

}  // namespace
}  // namespace tandrel::text
