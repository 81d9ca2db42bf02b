// TandrelHelp: the help window, opened by the configuration window's "Help"
// button. It shows a fixed text in a read-only box (it scrolls, and its text
// can be selected and copied) and four pictures at their own pixel size;
// "Close", Esc and the title bar hide it. It reads and changes no plug-in
// state.
#pragma once

#include <windows.h>

#include <array>

#include "win32/UniqueHandle.h"
#include "windows/FormWindow.h"

namespace tandrel::ui {

class TandrelHelp final : public FormWindow {
 public:
  static constexpr size_t kPictureCount = 4;

  explicit TandrelHelp(const FormFrame& frame);
  // Makes the window, hidden.
  HRESULT Create();

  ~TandrelHelp() override;

 private:
  HRESULT CreateControls() override;
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  HWND text_ = nullptr;  // Text1
  win32::UniqueFont titleFont_;
  std::array<win32::UniqueBitmap, kPictureCount> pictures_;
};

}  // namespace tandrel::ui
