// The texts the plug-in shows the user in its message boxes (caption
// kMessageCaption, OK only, no icon).
#pragma once

namespace tandrel {

inline constexpr char16_t kMessageCaption[] = u"tandrel";
inline constexpr char16_t kNoRoutesMessage[] = u"no tandrels entered, plugin disabled";
inline constexpr char16_t kNoItemSelectedMessage[] = u"no item selected !";
inline constexpr char16_t kRecursionMessage[] = u"Wiring Output to input is not allowed (recursion) !";
inline constexpr char16_t kTargetTakenMessage[] = u"Tandrel Output not allowed !";
inline constexpr char16_t kSettingsSavedMessage[] = u"Settings saved";

}  // namespace tandrel
