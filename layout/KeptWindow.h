// KeptWindow: a window's size, position and maximised state as kept for the
// user between sessions, and the values they are stored as (one 32-bit
// number each, as the registry's REG_DWORD holds it). What comes back from
// storage is checked before it is used: a missing, damaged or absurd value
// means nothing was kept, and the window opens at its default place.
#pragma once

#include <cstdint>
#include <optional>

#include "layout/WindowPlacement.h"

namespace tandrel::layout {

struct KeptWindow {
  KeptPlacement placement;  // the window's normal (not maximised) box and the DPI it had
  bool maximized = false;
};

// The stored values, each missing where storage has none (or not a number).
// Left and top are screen pixels and may be negative (a monitor left of or
// above the main one): stored as the two's complement of their 32 bits.
struct KeptWindowValues {
  std::optional<uint32_t> left, top, width, height, dpi, maximized;
  bool operator==(const KeptWindowValues&) const = default;
};

// What a kept place may hold: a position farther from the screen's origin,
// a size larger, or a DPI outside these is damaged, not a place a window had.
inline constexpr int kFarthestKeptPosition = 1 << 20;  // pixels, either way
inline constexpr int kLargestKeptSize = 1 << 16;       // pixels
inline constexpr int kSmallestKeptDpi = 48;            // half of 96
inline constexpr int kLargestKeptDpi = 960;            // ten times 96

// The kept window the values describe; none where left, top, width, height
// or dpi is missing or out of the ranges above. A missing maximised value is
// a window that was not maximised; one other than 0 or 1 is damaged.
std::optional<KeptWindow> KeptFromValues(const KeptWindowValues& values);

// The values that keep window (every one present).
KeptWindowValues ValuesOfKept(const KeptWindow& window);

}  // namespace tandrel::layout
