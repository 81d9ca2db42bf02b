// The texts a person types into the route editor's boxes for a route's
// extras (low, high, curve, name, count), each named by a number so that a
// step can say which: small numbers pick from a list of texts that matter
// (defaults, edges, typing mistakes, names in other scripts), larger ones
// are the seed of a text drawn at random for that box.
#pragma once

#include <cstdint>
#include <string>

namespace tandrel::random_ops {

class Rng;

// The first number that seeds a random text.
inline constexpr int32_t kRandomTextFrom = 1000;

// The text number text stands for in box (EditorBox).
std::wstring EditorBoxText(int32_t box, int32_t text);
// A text number for box: often the box's default (0) when defaultChance
// says so, else one of its listed texts or a random one.
int32_t DrawBoxText(Rng& rng, int32_t box, int32_t defaultChance);

}  // namespace tandrel::random_ops
