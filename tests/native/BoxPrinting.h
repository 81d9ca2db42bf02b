// Readable gtest output for the layout's boxes: "{left,top widthxheight}".
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "layout/TextRoom.h"

namespace tandrel::layout {

// Found by gtest through argument-dependent lookup, so it lives in the
// namespace of Box.
inline void PrintTo(const Box& b, std::ostream* os) {
  *os << "{" << b.left << "," << b.top << " " << b.width << "x" << b.height << "}";
}

}  // namespace tandrel::layout
