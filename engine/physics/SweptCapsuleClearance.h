#pragma once

#include "engine/core/Vector.h"
#include "engine/physics/WorldShape.h"

namespace gw {

// An upright capsule moved in a straight line: the centre of its middle from `from` to `to`,
// with its end spheres `halfSegment` above and below that centre.
struct SweptCapsule {
  Vector3 from, to;
  float halfSegment = 0;
  float radius = 0;
};

// Whether a swept capsule stays more than `gap` away from a box all along its way, proven with
// the box's bounds or along one of the box's own axes. A true answer is certain; a false one
// proves nothing (the capsule may still pass the box by). The exact sweep can be skipped for
// a box found clear: it is the cheap test that most of a level's boxes pass, the floor below a
// walking character included. Made once for a sweep, asked of every box.
class SweptCapsuleClearance {
 public:
  SweptCapsuleClearance(const SweptCapsule& capsule, float gap);
  // Inline, the bounds first: a sweep asks it of every box of the level, and most lie beyond.
  bool ClearOf(const WorldShape& box) const {
    if (lo_.x > box.boundsMax.x || hi_.x < box.boundsMin.x || lo_.y > box.boundsMax.y ||
        hi_.y < box.boundsMin.y || lo_.z > box.boundsMax.z || hi_.z < box.boundsMin.z)
      return true;
    return ClearAlongBoxAxes(box);
  }

 private:
  bool ClearAlongBoxAxes(const WorldShape& box) const;

  SweptCapsule capsule_;
  float reach_;
  Vector3 lo_, hi_;  // the bounds of everything within `reach_` of the swept capsule
};

}  // namespace gw
