// RouteFiles: the route files a random run loads, made from a seed: good
// ones of several shapes (routes as the editor makes them, long chains,
// and what only a file can hold: loops, repeated labels, channels and
// values the editor cannot show, short lines, other invert words, LF line
// ends, lines after the last route) and bad ones, each with what loading it
// should give. Written here from the file format as users know it, not with
// the plug-in's reader or writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/wine/random/Model.h"

namespace tandrel::random_ops {

struct RouteFileCase {
  std::string bytes;
  bool good = true;
  std::vector<ModelRoute> routes;  // good: what it holds
  int32_t failedLine = 0;          // bad: the line at fault and why
  std::wstring reason;
};

// shape: 0 editor routes, 1 a chain, 2 what only a file holds, 3 a bad file;
// channels: the host's channel count (where most routes are drawn from).
RouteFileCase MakeRouteFile(int32_t shape, uint32_t seed, int32_t channels);
inline constexpr int32_t kRouteFileShapes = 4;

}  // namespace tandrel::random_ops
