// Tests of the plug-in's choice of language: the user's setting first, in
// any letter case; without a usable one, German for every German UI language
// (any country) and English for all others.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "text/Language.h"

namespace tandrel::text {
namespace {

// Windows language identifiers.
constexpr uint16_t kGermanGermany = 0x0407;
constexpr uint16_t kGermanSwitzerland = 0x0807;
constexpr uint16_t kGermanAustria = 0x0C07;
constexpr uint16_t kGermanLiechtenstein = 0x1407;
constexpr uint16_t kGermanNeutral = 0x0007;
constexpr uint16_t kEnglishUnitedStates = 0x0409;
constexpr uint16_t kFrenchFrance = 0x040C;
constexpr uint16_t kNeutral = 0x0000;
// Low byte 0x07, but primary language 0x107: not German (a mask of the low
// byte would take it for German).
constexpr uint16_t kPrimary0x107 = 0x0507;

struct LanguageCase {
  std::string name;
  std::optional<std::u16string> setting;
  uint16_t uiLanguage;
  Language expected;
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

class LanguageTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageTest, SettingFirstThenTheUiLanguage) {
  const LanguageCase& c = GetParam();
  const std::optional<std::u16string_view> setting =
      c.setting ? std::optional<std::u16string_view>(*c.setting) : std::nullopt;
  EXPECT_EQ(ChooseLanguage(setting, c.uiLanguage), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageTest,
    ::testing::Values(
        LanguageCase{"NoSettingGermanGermany", std::nullopt, kGermanGermany, Language::German},
        LanguageCase{"NoSettingGermanSwitzerland", std::nullopt, kGermanSwitzerland,
                     Language::German},
        LanguageCase{"NoSettingGermanAustria", std::nullopt, kGermanAustria, Language::German},
        LanguageCase{"NoSettingGermanLiechtenstein", std::nullopt, kGermanLiechtenstein,
                     Language::German},
        LanguageCase{"NoSettingGermanNeutral", std::nullopt, kGermanNeutral, Language::German},
        LanguageCase{"NoSettingEnglish", std::nullopt, kEnglishUnitedStates, Language::English},
        LanguageCase{"NoSettingFrench", std::nullopt, kFrenchFrance, Language::English},
        LanguageCase{"NoSettingNeutral", std::nullopt, kNeutral, Language::English},
        LanguageCase{"NoSettingPrimaryLanguageBeyondItsLowByte", std::nullopt, kPrimary0x107,
                     Language::English},
        LanguageCase{"GermanOnEnglishWindows", u"de", kEnglishUnitedStates, Language::German},
        LanguageCase{"EnglishOnGermanWindows", u"en", kGermanGermany, Language::English},
        LanguageCase{"GermanInCapitals", u"DE", kFrenchFrance, Language::German},
        LanguageCase{"EnglishMixedCase", u"En", kGermanAustria, Language::English},
        LanguageCase{"EmptyFollowsGermanUi", u"", kGermanGermany, Language::German},
        LanguageCase{"EmptyFollowsEnglishUi", u"", kEnglishUnitedStates, Language::English},
        LanguageCase{"OtherLanguageFollowsUi", u"fr", kGermanGermany, Language::German},
        LanguageCase{"LongerWordFollowsUi", u"deutsch", kEnglishUnitedStates, Language::English},
        LanguageCase{"WordWithBlankFollowsUi", u"en ", kGermanGermany, Language::German},
        LanguageCase{"PrefixFollowsUi", u"e", kGermanGermany, Language::German},
        LanguageCase{"LocaleNameFollowsUi", u"de-DE", kEnglishUnitedStates, Language::English},
        // A letter whose low byte is 'e' is no 'e'.
        LanguageCase{"NonAsciiLookalikeFollowsUi", std::u16string{u'd', char16_t(0x0165)},
                     kEnglishUnitedStates, Language::English}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tandrel::text
