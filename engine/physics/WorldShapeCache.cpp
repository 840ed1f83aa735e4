#include "engine/physics/WorldShapeCache.h"

#include "engine/core/Transform.h"

namespace gw {

bool WorldShapeCache::StillValid(const Transform& transform, const Inputs& inputs) {
  bool same = valid_ && inputs == inputs_;
  inputs_ = inputs;
  size_t depth = 0;
  for (const Transform* t = &transform; t; t = t->parent(), ++depth) {
    uint64_t stamp = t->changeStamp();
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
