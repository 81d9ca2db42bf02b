// Twips (1/1440 inch, the unit the windows are designed in) to pixels at a
// screen's DPI, rounded to the nearest pixel, halves away from zero, as the
// system's MulDiv rounds.
#pragma once

#include <cstdint>

namespace tandrel::layout {

inline constexpr int kTwipsPerInch = 1440;

constexpr int TwipsToPixels(int twips, int dpi) {
  const int64_t product = static_cast<int64_t>(twips) * dpi;
  const int64_t half = kTwipsPerInch / 2;
  return static_cast<int>((product >= 0 ? product + half : product - half) / kTwipsPerInch);
}

}  // namespace tandrel::layout
