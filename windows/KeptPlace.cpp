// The configuration window's place kept for the user (see KeptPlace.h).
#include "windows/KeptPlace.h"

#include <optional>
#include <utility>

#include "layout/WindowPlacement.h"
#include "win32/UniqueHandle.h"
#include "windows/FormWindow.h"
#include "windows/LanguageSetting.h"
#include "windows/ScreenPlaces.h"

namespace tandrel::ui {
namespace {

std::optional<uint32_t> ReadNumber(const wchar_t* name) {
  DWORD value = 0;
  DWORD bytes = sizeof(value);
  if (RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, name, RRF_RT_REG_DWORD, nullptr, &value,
                   &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return value;
}

bool WriteNumber(HKEY key, const wchar_t* name, std::optional<uint32_t> number) {
  const DWORD value = number.value_or(0);
  return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                        sizeof(value)) == ERROR_SUCCESS;
}

}  // namespace

bool KeptPlace::Restore(HWND window, SIZE smallest) {
  const std::optional<layout::KeptWindow> kept = layout::KeptFromValues({
      ReadNumber(kConfigurationLeftValue),
      ReadNumber(kConfigurationTopValue),
      ReadNumber(kConfigurationWidthValue),
      ReadNumber(kConfigurationHeightValue),
      ReadNumber(kConfigurationDpiValue),
      ReadNumber(kConfigurationMaximizedValue),
  });
  if (!kept) return false;
  const std::vector<layout::Box> works = WorkAreas();
  normal_ =
      layout::RestorePlacement(kept->placement, works, ScreenDpi(), {smallest.cx, smallest.cy});
  MoveTo(window, normal_);
  maximized_ = kept->maximized;  // after the move, whose WM_SIZE says "restored"
  return true;
}

void KeptPlace::Changed(HWND window) {
  if (IsIconic(window) || IsZoomed(window)) return;
  const layout::Box box = WindowBox(window);
  if (box == normal_) return;
  normal_ = box;
  if (IsWindowVisible(window)) changed_ = true;
}

void KeptPlace::Sized(HWND window, WPARAM kind) {
  if (kind != SIZE_MAXIMIZED && kind != SIZE_RESTORED) return;  // minimised: as it was
  const bool maximized = kind == SIZE_MAXIMIZED;
  if (maximized == maximized_) return;
  maximized_ = maximized;
  if (IsWindowVisible(window)) changed_ = true;
}

void KeptPlace::Keep() {
  if (!changed_) return;
  HKEY opened = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                      &opened, nullptr) != ERROR_SUCCESS) {
    return;  // tried again at the next occasion
  }
  const win32::UniqueRegistryKey key(opened);
  const layout::KeptWindowValues values =
      layout::ValuesOfKept({{normal_, ScreenDpi()}, maximized_});
  bool written = true;
  for (const auto& [name, value] : {std::pair{kConfigurationLeftValue, values.left},
                                    std::pair{kConfigurationTopValue, values.top},
                                    std::pair{kConfigurationWidthValue, values.width},
                                    std::pair{kConfigurationHeightValue, values.height},
                                    std::pair{kConfigurationDpiValue, values.dpi},
                                    std::pair{kConfigurationMaximizedValue, values.maximized}}) {
    written = WriteNumber(key.get(), name, value) && written;
  }
  if (written) changed_ = false;
}

}  // namespace tandrel::ui
