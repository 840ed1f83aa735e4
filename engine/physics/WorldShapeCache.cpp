#include "engine/physics/WorldShapeCache.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace gw {

namespace {

// Four eight-byte words kept in registers, where std::array's == calls memcmp out of line.
bool SameInputs(const WorldShapeCache::Inputs& a, const WorldShapeCache::Inputs& b) {
  uint64_t x[4], y[4];
  static_assert(sizeof x == sizeof(WorldShapeCache::Inputs));
  std::memcpy(x, a.data(), sizeof x);
  std::memcpy(y, b.data(), sizeof y);
  return ((x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2]) | (x[3] ^ y[3])) == 0;
}

}  // namespace

bool WorldShapeCache::StillValid(const Transform& transform, const Inputs& inputs) {
  bool same = valid_ && SameInputs(inputs, inputs_);
  if (!same) inputs_ = inputs;
  size_t depth = 0;
  // Up the objects rather than Transform::parent(), which is a call per level.
  for (const GameObject* o = &transform.gameObject(); o; o = o->parent(), ++depth) {
    uint64_t stamp = o->transform().changeStamp();
    if (depth == chain_.size()) {
      chain_.push_back(stamp);
      same = false;
    } else if (chain_[depth] != stamp) {
      chain_[depth] = stamp;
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
