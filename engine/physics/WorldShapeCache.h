#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/WorldShape.h"

namespace gw {

// The last world shape a collider computed, with what it was computed from: the change stamp of
// the collider's own transform, the newest stamp on the way up its parents to the root, and the
// collider's own values.
//
// Stamps come from one counter that only grows, and a transform takes a new one on every write of
// its local pose and every change of its parent. So any change along the chain since the shape was
// built (a write, a parent moved elsewhere, a shorter or longer chain) leaves a stamp on the
// chain newer than any there was at the time: the newest stamp is the same exactly when nothing
// changed. The own stamp tells one transform from another, as no two ever share one. Keeping one
// number instead of the whole chain makes the check a plain walk up the parents.
class WorldShapeCache {
 public:
  // The collider's own values as raw bits: `center` and up to three shape values.
  using Inputs = std::array<uint32_t, 6>;

  // Whether the kept shape still holds for `transform`, where `same(kept)` says whether the
  // collider's values are still `kept` (the caller reads them in place, more cheaply than it could
  // gather them); inline, as it is asked for every collider by every query and fixed step.
  template <class Same>
  bool Holds(const Transform& transform, Same&& same) const {
    return transform.changeStamp() == own_ && NewestStampUpTheChain(transform) == newest_ &&
           same(inputs_);
  }
  const WorldShape& shape() const { return shape_; }
  // The shape built anew, remembered with what it was built from.
  const WorldShape& Keep(const Transform& transform, const Inputs& inputs,
                         const WorldShape& shape) {
    own_ = transform.changeStamp();
    newest_ = NewestStampUpTheChain(transform);
    inputs_ = inputs;
    shape_ = shape;
    return shape_;
  }

  // The newest change stamp of `transform` and its parents up to the root.
  static uint64_t NewestStampUpTheChain(const Transform& transform) {
    uint64_t newest = transform.changeStamp();
    // Up the objects rather than Transform::parent(), which is a call per level.
    for (const GameObject* o = transform.gameObject().parent(); o; o = o->parent())
      newest = std::max(newest, o->transform().changeStamp());
    return newest;
  }

 private:
  uint64_t own_ = 0;     // 0: nothing built yet (stamps start at 1)
  uint64_t newest_ = 0;  // up the chain, the collider's own transform included
  Inputs inputs_{};
  WorldShape shape_;
};

}  // namespace gw
