// Test mode's preview value: scale, then offset, then round half to even,
// then clamp, then invert; and the DMX value of a slider position.
#include "mirror/TestMode.h"

#include <algorithm>

#include "mirror/Limits.h"
#include "mirror/RouteShape.h"

namespace tandrel {
namespace {

constexpr int64_t kPercent = kPercentBase;
constexpr int64_t kHalfPercent = kPercent / 2;

// numerator / kPercent rounded to the nearest whole number, a tie to the even
// one. Done in integers: the quotient of a 64-bit division by 100 and its
// remainder say exactly where a tie lies, which a double quotient only does
// while the numerator stays within 53 bits, and without depending on the
// floating-point environment's rounding mode.
int64_t RoundHalfEvenPercent(int64_t numerator) {
  int64_t quotient = numerator / kPercent;
  int64_t remainder = numerator % kPercent;
  // Make the remainder 0..99 so the quotient is the floor.
  if (remainder < 0) {
    remainder += kPercent;
    --quotient;
  }
  if (remainder > kHalfPercent || (remainder == kHalfPercent && quotient % 2 != 0)) {
    ++quotient;
  }
  return quotient;
}

}  // namespace

int32_t TestDmxValue(int32_t sliderPosition) { return kDmxMax - sliderPosition; }

int32_t ComputeTestValue(const RouteEntry& route, int32_t dmxValue) {
  // A 16-bit scale times a 32-bit value fits in 64 bits, and the offset is
  // whole, so round(p / 100 + offset) = round((p + 100 * offset) / 100) with
  // every step exact.
  const int64_t numerator = static_cast<int64_t>(route.ScalePercent) * dmxValue +
                            kPercent * static_cast<int64_t>(route.Offset);
  auto value =
      static_cast<int32_t>(std::clamp<int64_t>(RoundHalfEvenPercent(numerator), kDmxMin, kDmxMax));
  if (route.Invert) {
    value = kDmxMax - value;
  }
  return value;
}

TestStepStart StartTestStep(bool testMode, int32_t selectedLine) {
  if (!testMode) return TestStepStart::Ignore;
  return selectedLine < 0 ? TestStepStart::NoItemSelected : TestStepStart::Go;
}

std::optional<TestSend> TestStepValues(const RouteTable* table, int32_t selectedLine,
                                       int32_t sliderPosition) {
  if (!table || selectedLine < 0 || selectedLine >= table->size()) return std::nullopt;
  const RouteEntry& route = (*table)[selectedLine];
  const int32_t dmx = TestDmxValue(sliderPosition);
  // The route's curve and limits follow the test's own step, as they follow
  // the engine's, so the route is tried as it will play.
  return TestSend{route.SourceChannel, dmx, route.TargetChannel,
                  ShapeValue(route, ComputeTestValue(route, dmx))};
}

int32_t FocusedSelectedLine(int32_t caret, const std::vector<int32_t>& selected) {
  if (selected.empty()) return -1;
  return std::binary_search(selected.begin(), selected.end(), caret) ? caret : selected.front();
}

}  // namespace tandrel
