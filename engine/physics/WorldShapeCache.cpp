#include "engine/physics/WorldShapeCache.h"

#include <cstring>

#include "engine/core/Transform.h"

namespace gw {

bool WorldShapeCache::StillValid(const Transform& transform, const Inputs& inputs) {
  bool same = valid_ && inputs == inputs_;
  inputs_ = inputs;
  size_t depth = 0;
  for (const Transform* t = &transform; t; t = t->parent(), ++depth) {
    LocalPose now{t->localPosition, t->localRotation, t->localScale};
    if (depth == chain_.size()) {
      chain_.push_back(now);
      same = false;
    } else if (std::memcmp(&chain_[depth], &now, sizeof now) != 0) {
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
