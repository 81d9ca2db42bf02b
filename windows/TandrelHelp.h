// TandrelHelp: the help window, opened by the configuration window's "Help"
// button. It shows a fixed text in an editable box (what is typed there stays
// until the window goes, and is never stored) and four pictures at their own
// pixel size; "Close" and the title bar hide it. It reads and changes no
// plug-in state.
#pragma once

#include <windows.h>

#include <array>

#include "SingleForm.h"

namespace tandrel::ui {

class TandrelHelp final : public SingleForm<TandrelHelp> {
 public:
  static constexpr size_t kPictureCount = 4;

  // The single instance, created hidden on first use.
  static HRESULT Instance(TandrelHelp*& help);

  ~TandrelHelp() override;

 private:
  friend class SingleForm<TandrelHelp>;
  TandrelHelp() = default;
  HRESULT CreateControls() override;
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  HWND text_ = nullptr;      // Text1
  HWND lastFocus_ = nullptr;  // the control that had the focus when the window was left
  HFONT titleFont_ = nullptr;
  std::array<HBITMAP, kPictureCount> pictures_{};
};

}  // namespace tandrel::ui
