#include "engine/physics/WorldShapeCache.h"

#include <cstdint>
#include <cstring>

#include "engine/core/Transform.h"

namespace gw {
namespace {

// Bit for bit, so that a NaN that stays a NaN counts as unchanged and -0 as a change: five
// eight-byte words, which the compiler keeps in registers (memcmp it calls out of line).
bool SameBits(const void* a, const void* b) {
  uint64_t x[5], y[5];
  static_assert(sizeof x == 10 * sizeof(float));
  std::memcpy(x, a, sizeof x);
  std::memcpy(y, b, sizeof y);
  return ((x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2]) | (x[3] ^ y[3]) | (x[4] ^ y[4])) == 0;
}

}  // namespace

bool WorldShapeCache::StillValid(const Transform& transform, const Inputs& inputs) {
  bool same = valid_ && inputs == inputs_;
  inputs_ = inputs;
  size_t depth = 0;
  for (const Transform* t = &transform; t; t = t->parent(), ++depth) {
    LocalPose now{t->localPosition, t->localRotation, t->localScale};
    if (depth == chain_.size()) {
      chain_.push_back(now);
      same = false;
    } else if (!SameBits(&chain_[depth], &now)) {
      chain_[depth] = now;
      same = false;
    }
  }
  if (depth != chain_.size()) {
    chain_.resize(depth);
    same = false;
  }
  return same;
}

}  // namespace gw
