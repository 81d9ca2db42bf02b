// Language: which of its two languages the plug-in speaks. The user's own
// setting decides ("de" German, "en" English, in any letter case); without
// one, or with anything else in it, the user's Windows UI language does:
// German where its primary language is German (Germany, Austria,
// Switzerland, Luxembourg, Liechtenstein), English everywhere else.
// Route files, CSV and tandrel-routes' output are the same in both.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tandrel::text {

enum class Language { English, German };

// The setting's words.
inline constexpr std::u16string_view kGermanSetting = u"de";
inline constexpr std::u16string_view kEnglishSetting = u"en";

// A Windows language identifier: its low ten bits are the primary language,
// 0x07 German (LANG_GERMAN).
inline constexpr uint16_t kPrimaryLanguageMask = 0x03FF;
inline constexpr uint16_t kPrimaryLanguageGerman = 0x07;

namespace language_detail {

constexpr char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c; }

constexpr bool IsWord(std::u16string_view text, std::u16string_view word) {
  if (text.size() != word.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (Lower(text[i]) != word[i]) return false;
  }
  return true;
}

}  // namespace language_detail

// setting: the user's setting, none when there is none (or it is no text);
// uiLanguage: the user's Windows UI language identifier.
constexpr Language ChooseLanguage(std::optional<std::u16string_view> setting, uint16_t uiLanguage) {
  if (setting && language_detail::IsWord(*setting, kGermanSetting)) return Language::German;
  if (setting && language_detail::IsWord(*setting, kEnglishSetting)) return Language::English;
  return (uiLanguage & kPrimaryLanguageMask) == kPrimaryLanguageGerman ? Language::German
                                                                       : Language::English;
}

}  // namespace tandrel::text
