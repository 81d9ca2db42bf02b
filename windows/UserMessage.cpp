// The plug-in's message box.
#include "UserMessage.h"

#include "Messages.h"

namespace tandrel::ui {

void ShowUserMessage(HWND owner, const std::u16string& text) {
  MessageBoxW(owner, Wide(text), reinterpret_cast<const wchar_t*>(kMessageCaption), MB_OK);
}

}  // namespace tandrel::ui
