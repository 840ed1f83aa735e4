#include "engine/core/Random.h"

#include <cmath>

namespace gw {

int Random::RangeInt(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  std::uniform_int_distribution<int> dist(min, maxExclusive - 1);
  return dist(engine_);
}

float Random::RangeFloat(float min, float maxInclusive) {
  if (maxInclusive <= min) return min;
  // uniform_real_distribution excludes its upper end; nudging it one ulp up includes it.
  std::uniform_real_distribution<float> dist(
      min, std::nextafter(maxInclusive, std::numeric_limits<float>::max()));
  float v = dist(engine_);
  return v > maxInclusive ? maxInclusive : v;
}

}  // namespace gw
