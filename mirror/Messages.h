// The texts the plug-in shows the user in its message boxes (caption
// kMessageCaption, OK only, no icon).
#pragma once

namespace tandrel {

inline constexpr char16_t kMessageCaption[] = u"tandrel";
inline constexpr char16_t kNoRoutesMessage[] = u"no tandrels entered, plugin disabled";
inline constexpr char16_t kNoItemSelectedMessage[] = u"no item selected !";
inline constexpr char16_t kRecursionMessage[] =
    u"Wiring Output to input is not allowed (recursion) !";
inline constexpr char16_t kTargetTakenMessage[] = u"Tandrel Output not allowed !";
inline constexpr char16_t kSettingsSavedMessage[] = u"Settings saved";

// Said where storing or opening a route would lose or overwrite one.
inline constexpr char16_t kLineWithoutRouteMessage[] =
    u"This line has no route in the table, so it cannot be modified.";
inline constexpr char16_t kNoChannelChosenMessage[] =
    u"Choose a Base-Channel and a Tandrel-Channel first.";
inline constexpr char16_t kEditedRouteGoneMessage[] =
    u"The route being modified is no longer in the list; nothing was changed.";
inline constexpr char16_t kListFullMessage[] =
    u"The list already holds the most routes it can hold.";

// The route editor's extras that do not read.
inline constexpr char16_t kLimitsMessage[] =
    u"Low and High must be whole numbers from 0 to 255, Low not above High.";
inline constexpr char16_t kNameMessage[] =
    u"The name may hold up to 64 characters, but no comma and no control character.";
inline constexpr char16_t kModifyCountMessage[] =
    u"Count adds a block of routes; set it to 1 to modify a route.";

}  // namespace tandrel
