#pragma once

#include <cstdint>
#include <limits>

namespace gw {

// Adds two 32-bit ints, stopping at the ends of the range instead of wrapping: a counter that a
// held key or a long run pushes past the top stays at the top (signed overflow is undefined).
constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
  int64_t sum = static_cast<int64_t>(a) + static_cast<int64_t>(b);
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

}  // namespace gw
