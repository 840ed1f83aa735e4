#pragma once

#include "engine/physics/Collider.h"

namespace gw {

// A sphere; a non-uniform scale grows it by its largest axis, so it never shrinks below what the
// designer sees.
class SphereCollider : public Collider {
  GW_COMPONENT(SphereCollider)

 public:
  SphereCollider() { WatchShapeValues(&radius); }
  float radius = 0.5f;

  void Describe(Describer& d) override;

 protected:
  WorldShape BuildWorldShape(const WorldPose& pose) const override;
};

}  // namespace gw
