// The language setting read from the registry and the user's UI language.
#include "windows/LanguageSetting.h"

#include <windows.h>

#include <optional>
#include <string_view>

#include "win32/WideText.h"

namespace tandrel::ui {
namespace {

// Longer than any word the setting knows; a longer value is no known word.
constexpr DWORD kSettingCapacity = 16;

}  // namespace

text::Language ReadLanguage() {
  wchar_t buffer[kSettingCapacity] = {};
  DWORD bytes = sizeof(buffer);
  std::optional<std::u16string_view> setting;
  if (RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, kLanguageValue, RRF_RT_REG_SZ, nullptr, buffer,
                   &bytes) == ERROR_SUCCESS) {
    setting = win32::Utf16(std::wstring_view(buffer));
  }
  return text::ChooseLanguage(setting, GetUserDefaultUILanguage());
}

text::Language PluginLanguage() {
  static const text::Language language = ReadLanguage();
  return language;
}

}  // namespace tandrel::ui
