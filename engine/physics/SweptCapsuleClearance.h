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

// Whether the swept capsule stays more than `gap` away from the box all along its way, proven
// with the box's bounds or along one of the box's own axes. A true answer is certain; a false one
// proves nothing (the capsule may still pass the box by). The exact sweep can be skipped for
// a box found clear: it is the cheap test that most of a level's boxes pass, the floor below a
// walking character included.
bool SweptCapsuleClearOfBox(const SweptCapsule& capsule, const WorldShape& box, float gap);

}  // namespace gw
