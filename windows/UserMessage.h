// The plug-in's message box: the text alone, one OK button, no icon, the
// caption "tandrel" (MessageCaption); modal to owner (which may be null or
// hidden).
#pragma once

#include <windows.h>

#include <string>

#include "win32/WideText.h"
#include "windows/ShownText.h"

namespace tandrel::ui {

void ShowUserMessage(HWND owner, const std::u16string& text);
// A text of the table that quotes nothing.
void ShowUserMessage(HWND owner, TextId text);
// The same box with Yes and No, No the default (Enter answers No): a
// question whose Yes deletes or replaces something. True for Yes.
bool AskUser(HWND owner, const std::u16string& question);

// Text of the plug-in's core (UTF-16) as a Windows wide string.
using win32::Wide;

}  // namespace tandrel::ui
