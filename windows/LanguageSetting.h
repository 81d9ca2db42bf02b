// LanguageSetting: the language the plug-in speaks, from the user's setting
// (HKEY_CURRENT_USER\Software\tandrel, string value Language: "de" or "en")
// and the user's Windows UI language, chosen as text/Language.h says.
#pragma once

#include "text/Language.h"

namespace tandrel::ui {

// Where the setting is kept.
inline constexpr wchar_t kSettingsKey[] = L"Software\\tandrel";
inline constexpr wchar_t kLanguageValue[] = L"Language";

// Reads the setting and the UI language now. A value that is missing, not a
// string, or unreadable counts as no setting.
text::Language ReadLanguage();

// The language of this load of the library: the first call reads it
// (ReadLanguage), every later call answers the same, whatever the setting
// says by then. The plug-in session makes the first call when the host makes
// the first plug-in object (never from DllMain, whose loader lock is no place
// for the registry); loading the library again reads it again.
text::Language PluginLanguage();

}  // namespace tandrel::ui
