// The plug-in's message box.
#include "windows/UserMessage.h"

#include "mirror/Messages.h"

namespace tandrel::ui {

void ShowUserMessage(HWND owner, const std::u16string& text) {
  MessageBoxW(owner, Wide(text), Wide(kMessageCaption), MB_OK);
}

}  // namespace tandrel::ui
