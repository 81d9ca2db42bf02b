// The language setting as the plug-in reads it from the registry: "de" and
// "en" win over the Windows UI language either way (the German run has "en"
// win over German, the English one "de" over English); a value that is not one
// of them, not a string, too long or missing leaves the choice to the UI
// language; and the language of a load stays what its first read gave.
// Run in the session the tests start in, and again with a German UI
// (LC_ALL=de_DE.UTF-8, see CMakeLists.txt), since Wine takes a program's UI
// language from the locale it starts with.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/UserValue.h"
#include "text/Language.h"
#include "windows/LanguageSetting.h"

namespace tandrel::testing {
namespace {

using text::Language;

// The language the UI language alone gives in this session.
Language UiLanguage() {
  return (GetUserDefaultUILanguage() & text::kPrimaryLanguageMask) == text::kPrimaryLanguageGerman
             ? Language::German
             : Language::English;
}

const char* Name(Language language) { return language == Language::German ? "German" : "English"; }

// Keeps the user's setting as it was before the test and puts it back after.
class LanguageSettingTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(setting_.opened()); }

  void SetString(const std::wstring& value) { ASSERT_TRUE(setting_.SetString(value)); }
  void SetNumber(DWORD value) { ASSERT_TRUE(setting_.SetNumber(value)); }
  void Remove() { setting_.Remove(); }

  test_support::UserValue setting_{ui::kSettingsKey, ui::kLanguageValue};
};

enum class ValueKind { kString, kNumber, kNone };

TEST_F(LanguageSettingTest, TheValueDecidesElseTheUiLanguage) {
  using enum ValueKind;
  // What the UI language gives instead of a setting.
  constexpr std::optional<Language> kUi = std::nullopt;
  const struct {
    const char* name;
    ValueKind kind;
    std::wstring text;
    std::optional<Language> expected;
  } cases[] = {
      {"de", kString, L"de", Language::German},
      {"en", kString, L"en", Language::English},
      {"DE in capitals", kString, L"DE", Language::German},
      {"missing", kNone, L"", kUi},
      {"empty", kString, L"", kUi},
      {"another language", kString, L"fr", kUi},
      {"a word with more to it", kString, L"deutsch", kUi},
      {"longer than the reader's buffer", kString, L"de" + std::wstring(200, L' '), kUi},
      {"a number, not a string", kNumber, L"", kUi},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.kind == kString) SetString(c.text);
    if (c.kind == kNumber) SetNumber(7);
    if (c.kind == kNone) Remove();
    const Language expected = c.expected.value_or(UiLanguage());
    EXPECT_STREQ(Name(expected), Name(ui::ReadLanguage()));
  }
}

TEST_F(LanguageSettingTest, OneReadPerLoad) {
  SetString(L"de");
  const Language first = ui::PluginLanguage();
  EXPECT_STREQ("German", Name(first));
  SetString(L"en");
  EXPECT_STREQ("German", Name(ui::PluginLanguage()));
  EXPECT_STREQ("English", Name(ui::ReadLanguage()));
}

// The session's UI language is the one its locale names (LC_ALL, else
// LC_MESSAGES, else LANG): a German locale that does not exist leaves Wine in
// English (scripts/setup.sh makes de_DE.UTF-8).
TEST(LanguageSessionTest, UiLanguageFollowsTheLocale) {
  const char* locale = nullptr;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = std::getenv(name);
    if (locale && *locale) break;
  }
  if (!locale || !*locale) GTEST_SKIP() << "no locale named";
  const Language expected =
      std::string(locale).starts_with("de_") ? Language::German : Language::English;
  EXPECT_STREQ(Name(expected), Name(UiLanguage()))
      << "locale " << locale << ", GetUserDefaultUILanguage() = " << GetUserDefaultUILanguage();
}

}  // namespace
}  // namespace tandrel::testing
