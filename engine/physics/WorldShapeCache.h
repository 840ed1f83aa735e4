#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/physics/WorldShape.h"

namespace gw {

class Transform;

// The last world shape a collider computed, with what it was computed from: the change stamp of
// the collider's transform and of each parent up to the root, and the collider's own values.
// A transform's stamp changes on every write of its local pose and every change of its parent,
// and no two transforms share one, so the same stamps in the same order mean the same chain with
// the same poses: comparing them is enough to know the shape is current.
class WorldShapeCache {
 public:
  // The collider's own values as raw bits: `center` and up to four shape values; the last entry
  // stays 0, so that the whole compares as four eight-byte words.
  using Inputs = std::array<uint32_t, 8>;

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
  // Compares what the shape was built from with the stamps and values now, and brings the record
  // up to date.
  bool StillValid(const Transform& transform, const Inputs& inputs);

  std::vector<uint64_t> chain_;  // stamps: the collider's own transform first, the root last
  Inputs inputs_{};
  WorldShape shape_;
  bool valid_ = false;
};

}  // namespace gw
