// Readable gtest output for routes: the label as text and every field by
// name, instead of the bytes gtest prints for an unknown struct.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "mirror/RouteEntry.h"

namespace tandrel {

// Found by gtest through argument-dependent lookup, so it lives in the
// namespace of RouteEntry.
inline void PrintTo(const RouteEntry& route, std::ostream* os) {
  *os << "{Label " << ::testing::PrintToString(route.Label) << ", " << route.SourceChannel << " -> "
      << route.TargetChannel << ", scale " << route.ScalePercent << ", offset " << route.Offset
      << (route.Invert ? ", inverted}" : "}");
}

}  // namespace tandrel
