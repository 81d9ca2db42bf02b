// The plug-in's message box.
#include "windows/UserMessage.h"

namespace tandrel::ui {

void ShowUserMessage(HWND owner, const std::u16string& text) {
  MessageBoxW(owner, Wide(text), ShownText(TextId::MessageCaption), MB_OK);
}

void ShowUserMessage(HWND owner, TextId text) {
  MessageBoxW(owner, ShownText(text), ShownText(TextId::MessageCaption), MB_OK);
}

bool AskUser(HWND owner, const std::u16string& question) {
  return MessageBoxW(owner, Wide(question), ShownText(TextId::MessageCaption),
                     MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

}  // namespace tandrel::ui
