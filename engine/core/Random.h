#pragma once

#include <cstdint>
#include <random>

namespace gw {

// The one seedable generator of the engine, so that a run is repeatable for a given seed.
class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}

  // Integers: `min` to `max - 1`; an empty range gives `min`.
  int RangeInt(int min, int maxExclusive);
  // Floats: `min` to `max`, both ends included.
  float RangeFloat(float min, float maxInclusive);
  // 0 to 1, both included.
  float Value() { return RangeFloat(0, 1); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace gw
