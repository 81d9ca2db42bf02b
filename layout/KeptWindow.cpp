// A window's kept place to and from its stored values (see KeptWindow.h).
#include "layout/KeptWindow.h"

#include <bit>

namespace tandrel::layout {
namespace {

std::optional<int> InRange(std::optional<uint32_t> value, int lowest, int highest) {
  if (!value) return std::nullopt;
  const auto number = std::bit_cast<int32_t>(*value);
  if (number < lowest || number > highest) return std::nullopt;
  return number;
}

uint32_t Stored(int number) { return std::bit_cast<uint32_t>(static_cast<int32_t>(number)); }

}  // namespace

std::optional<KeptWindow> KeptFromValues(const KeptWindowValues& values) {
  const auto left = InRange(values.left, -kFarthestKeptPosition, kFarthestKeptPosition);
  const auto top = InRange(values.top, -kFarthestKeptPosition, kFarthestKeptPosition);
  const auto width = InRange(values.width, 1, kLargestKeptSize);
  const auto height = InRange(values.height, 1, kLargestKeptSize);
  const auto dpi = InRange(values.dpi, kSmallestKeptDpi, kLargestKeptDpi);
  if (!left || !top || !width || !height || !dpi) return std::nullopt;
  KeptWindow window{{{*left, *top, *width, *height}, *dpi}, false};
  if (values.maximized) {
    if (*values.maximized > 1) return std::nullopt;
    window.maximized = *values.maximized == 1;
  }
  return window;
}

KeptWindowValues ValuesOfKept(const KeptWindow& window) {
  const Box& box = window.placement.box;
  return {Stored(box.left),
          Stored(box.top),
          Stored(box.width),
          Stored(box.height),
          Stored(window.placement.dpi),
          window.maximized ? 1u : 0u};
}

}  // namespace tandrel::layout
