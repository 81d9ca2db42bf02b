// Test mode of the configuration window: a slider sets a DMX value, and the
// window shows what each route would send its target for it. The preview
// rounds half to even, unlike the engine's floor (see MirrorRule.h), so for
// DMX 255 at scale 50 it shows 128 where the engine sends 127.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "mirror/RouteEntry.h"
#include "mirror/RouteTable.h"

namespace tandrel {

// The DMX value of a test slider position: the slider's top end, position 0,
// is kDmxMax, and the value falls by one per position.
int32_t TestDmxValue(int32_t sliderPosition);

// round(dmxValue * ScalePercent / 100 + Offset), a tie going to the even
// neighbour (127.5 -> 128, 2.5 -> 2), clamped to kDmxMin..kDmxMax, then
// kDmxMax minus that when the route inverts. Exact for every 32-bit dmxValue;
// the same for every floating-point rounding mode.
int32_t ComputeTestValue(const RouteEntry& route, int32_t dmxValue);

// The first decision of a test step (the slider moved): nothing while test
// mode is off; with no list line selected (selectedLine < 0), the user is
// told to select one and nothing is sent; otherwise the list is synchronised
// and the step goes on with TestStepValues.
enum class TestStepStart { Ignore, NoItemSelected, Go };

// The line a test step drives while lines are selected (ascending): the line
// with the focus (caret) when it is one of them, else the first of them; -1
// when none is selected, whatever has the focus.
int32_t FocusedSelectedLine(int32_t caret, const std::vector<int32_t>& selected);
TestStepStart StartTestStep(bool testMode, int32_t selectedLine);

// What a test step sends, in this order after one UserInteraction: the
// route's source gets the slider's DMX value, its target the route's test
// value of it, through the route's curve and limits (ShapeValue).
struct TestSend {
  int32_t source = 0;
  int32_t sourceValue = 0;
  int32_t target = 0;
  int32_t targetValue = 0;
  bool operator==(const TestSend&) const = default;
};
// Nothing when the selected line has no record in table (or there is no table).
std::optional<TestSend> TestStepValues(const RouteTable* table, int32_t selectedLine,
                                       int32_t sliderPosition);

}  // namespace tandrel
