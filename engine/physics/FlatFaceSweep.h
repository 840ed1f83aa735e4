#pragma once

#include <vector>

#include "engine/core/Vector.h"
#include "engine/physics/SweptCapsuleClearance.h"
#include "engine/physics/WorldShape.h"

namespace gw {

// A box as Bullet's collision shapes see it: a core box with a margin rounded all round it, so
// that core and margin together fill the box's own extents except at its rounded edges.
struct MarginBox {
  WorldShape box;
  Vector3 core;  // the core's half extents
  float margin = 0;
};

// What Bullet's closest-hit sweep of an upright capsule through a set of boxes would answer,
// worked out where that needs no sweep at all: where each box the capsule comes near is met flat
// on one face, or is proven clear of the capsule until after the first such meeting.
//
// Bullet advances a swept shape towards a box by the distance between them over the speed along
// their separating normal, and reports a hit once the distance is under a millimetre. Seen from
// a face whose slab holds the whole capsule at both ends of that advance, the distance shrinks in
// proportion to the advance, so the first advance lands on the touch itself: the hit is where the
// capsule's end sphere meets the face pushed out by the capsule's radius and the box's margin,
// with the face's normal. A box reached on an edge or a corner, or any case too close to call
// (starting within a hair of a face, touching at the very end of the move, two boxes met at once
// with different normals), is left undecided, for Bullet to answer.
class FlatFaceSweep {
 public:
  enum class Outcome { Miss, Hit, Undecided };
  struct Answer {
    Outcome outcome = Outcome::Undecided;
    float fraction = 1;  // of the move, where the capsule touches (for a hit)
    Vector3 normal;      // the face's, pointing out of the box (for a hit)
  };

  // `provenClear` is the distance beyond which SweptCapsuleClearance proves a box out of reach
  // of Bullet's sweep (StaticGeometry::kProvenClear).
  static Answer Of(const SweptCapsule& capsule, const std::vector<MarginBox>& boxes,
                   float provenClear);
};

}  // namespace gw
