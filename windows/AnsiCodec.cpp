// Conversion of labels between UTF-16 and the ANSI code page.
#include "windows/AnsiCodec.h"

#include <windows.h>

#include "win32/WideText.h"

namespace tandrel::ui {

std::u16string AnsiCodec::Decode(std::string_view bytes) const {
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
  std::u16string text(static_cast<size_t>(length > 0 ? length : 0), u'\0');
  if (length > 0) {
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, win32::Wide(text.data()), length);
  }
  return text;
}

std::string AnsiCodec::Encode(std::u16string_view text) const {
  if (text.empty()) return {};
  const wchar_t* wide = win32::Wide(text.data());
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_ACP, 0, wide, size, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(length > 0 ? length : 0), '\0');
  if (length > 0)
    WideCharToMultiByte(CP_ACP, 0, wide, size, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

}  // namespace tandrel::ui
