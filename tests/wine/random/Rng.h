// Rng: the random numbers of a random-operations run. SplitMix64, written out
// here so that a seed gives the same steps on every build and bitness (the
// standard library's distributions may differ between implementations).
#pragma once

#include <cstdint>

namespace tandrel::random_ops {

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. count-1 (count > 0).
  int32_t Below(int32_t count) {
    return static_cast<int32_t>(Next() % static_cast<uint64_t>(count));
  }
  // low .. high, both included.
  int32_t Between(int32_t low, int32_t high) { return low + Below(high - low + 1); }
  // True with the given chance in percent.
  bool Percent(int32_t chance) { return Below(100) < chance; }

 private:
  uint64_t state_;
};

}  // namespace tandrel::random_ops
