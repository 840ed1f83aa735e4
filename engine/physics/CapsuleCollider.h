#pragma once

#include "engine/physics/Collider.h"

namespace gw {

// A capsule: a cylinder with hemispherical ends. `height` is the full length end to end, along
// the local axis `direction` (0 = X, 1 = Y, 2 = Z; anything else reads as Y). A height below twice
// the radius makes it a sphere.
class CapsuleCollider : public Collider {
  GW_COMPONENT(CapsuleCollider)

 public:
  CapsuleCollider() { WatchShapeValues(&radius, &height, &direction); }
  float radius = 0.5f;
  float height = 2;
  int direction = 1;

  void Describe(Describer& d) override;

 protected:
  WorldShape BuildWorldShape(const WorldPose& pose) const override;
};

}  // namespace gw
