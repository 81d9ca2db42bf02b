// KeptPlace: the configuration window's size, position and maximised state
// kept for the user in HKEY_CURRENT_USER\Software\tandrel (beside the
// language setting), as the REG_DWORD values ConfigurationLeft,
// ConfigurationTop, ConfigurationWidth, ConfigurationHeight (screen pixels,
// the window with its frame, not maximised), ConfigurationDpi (the DPI they
// were taken at) and ConfigurationMaximized (0 or 1). Read when the window is
// made and brought back on a monitor's work area at the DPI of now
// (layout::RestorePlacement); written when the user has moved, resized,
// maximised or restored it, as the move ends, as it is hidden and as it goes.
// A registry that cannot be read or written leaves the window at its default
// place; nothing else depends on it.
#pragma once

#include <windows.h>

#include "layout/KeptWindow.h"
#include "layout/TextRoom.h"

namespace tandrel::ui {

inline constexpr wchar_t kConfigurationLeftValue[] = L"ConfigurationLeft";
inline constexpr wchar_t kConfigurationTopValue[] = L"ConfigurationTop";
inline constexpr wchar_t kConfigurationWidthValue[] = L"ConfigurationWidth";
inline constexpr wchar_t kConfigurationHeightValue[] = L"ConfigurationHeight";
inline constexpr wchar_t kConfigurationDpiValue[] = L"ConfigurationDpi";
inline constexpr wchar_t kConfigurationMaximizedValue[] = L"ConfigurationMaximized";

class KeptPlace {
 public:
  // Puts the hidden window where it was kept, at least smallest (frame
  // included, pixels). False, and the window left alone, where nothing valid
  // was kept.
  bool Restore(HWND window, SIZE smallest);
  // Whether the kept window was maximised (after Restore).
  bool maximized() const { return maximized_; }

  // WM_WINDOWPOSCHANGED and WM_SIZE: the window's normal place and state as
  // they are now; a change while it is shown is the user's, to be kept.
  void Changed(HWND window);
  void Sized(HWND window, WPARAM kind);
  // Writes the place where the user changed it since it was last written.
  void Keep();

 private:
  layout::Box normal_;  // not maximised, screen pixels
  bool maximized_ = false;
  bool changed_ = false;
};

}  // namespace tandrel::ui
