#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/physics/WorldShape.h"

namespace gw {

class Transform;

// The last world shape a collider computed, with an exact copy of everything it was computed
// from: the local position, rotation and scale of the collider's object and of each parent up to
// the root, and the collider's own values. Transforms are plain public fields that anything may
// write, so there is no change flag to trust; instead the copy is compared, bit for bit, on each
// use, which is cheaper than composing the shape again and can never return a stale one.
class WorldShapeCache {
 public:
  // The collider's own values as raw bits: `center` and up to four shape values.
  using Inputs = std::array<uint32_t, 7>;

  // The cached shape when nothing changed, else `build()`, which is then remembered.
  template <class Build>
  const WorldShape& Get(const Transform& transform, const Inputs& inputs, Build&& build) {
    if (!StillValid(transform, inputs)) {
      shape_ = build();
      valid_ = true;
    }
    return shape_;
  }

 private:
  struct LocalPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  static_assert(sizeof(LocalPose) == 10 * sizeof(float), "compared bytewise: no padding");

  // Compares the copy with the values now, and brings the copy up to date.
  bool StillValid(const Transform& transform, const Inputs& inputs);

  std::vector<LocalPose> chain_;  // the collider's own transform first, the root last
  Inputs inputs_{};
  WorldShape shape_;
  bool valid_ = false;
};

}  // namespace gw
