// The plug-in's message box: the text alone, one OK button, no icon, the
// caption "tandrel"; modal to owner (which may be null or hidden).
#pragma once

#include <windows.h>

#include <string>

#include "win32/WideText.h"

namespace tandrel::ui {

void ShowUserMessage(HWND owner, const std::u16string& text);

// Text of the plug-in's core (UTF-16) as a Windows wide string.
using win32::Wide;

}  // namespace tandrel::ui
