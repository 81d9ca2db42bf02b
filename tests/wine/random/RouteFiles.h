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

class Rng;

struct RouteFileCase {
  std::string bytes;
  bool good = true;
  std::vector<ModelRoute> routes;  // good: what it holds
  int32_t failedLine = 0;          // bad: the line at fault and why
  std::wstring reason;
};

// shape: 0 editor routes, 1 a chain, 2 what only a file holds, 3 a bad file,
// kExtrasFileShape routes with extras, kBadExtrasFileShape a file one of whose
// route lines has extras that do not read; channels: the host's channel count
// (where most routes are drawn from).
RouteFileCase MakeRouteFile(int32_t shape, uint32_t seed, int32_t channels);
inline constexpr int32_t kRouteFileShapes = 4;
inline constexpr int32_t kExtrasFileShape = 7, kBadExtrasFileShape = 8;

// Files with routes' extras (RouteFilesExtras.cpp): keys in any letter case
// and order, defaults written out, empty fields, the project's switch field,
// the invert word in other languages and any letter case, now and then the
// whole file in UTF-8 after a byte order mark (labels and names in other
// scripts). The bad ones hold one route line whose extras are refused: an
// unknown or repeated key, a bad limit, curve or name, low above high, a
// field that is no key=value.
RouteFileCase ExtrasRouteFile(Rng& rng, int32_t channels);
RouteFileCase BadExtrasRouteFile(Rng& rng, int32_t channels);

}  // namespace tandrel::random_ops
