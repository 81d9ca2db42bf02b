// Routes for the native tests, built as the route editor builds them
// (MakeRoute: label and all); scale, offset and invert default to a plain
// copy.
#pragma once

#include <cstdint>

#include "mirror/RouteEntry.h"
#include "mirror/RouteLabel.h"

namespace tandrel {

inline RouteEntry Route(int32_t source, int32_t target, int32_t scale = 100, int32_t offset = 0,
                        bool invert = false) {
  return MakeRoute(source, target, scale, offset, invert);
}

}  // namespace tandrel
