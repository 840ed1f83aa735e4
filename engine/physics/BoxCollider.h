#pragma once

#include "engine/physics/Collider.h"

namespace gw {

// An oriented box; `size` is its full edge lengths in the object's local units.
class BoxCollider : public Collider {
  GW_COMPONENT(BoxCollider)

 public:
  BoxCollider() { WatchShapeValues(&size.x, &size.y, &size.z); }
  Vector3 size = Vector3::One();

  void Describe(Describer& d) override;

 protected:
  WorldShape BuildWorldShape(const WorldPose& pose) const override;
};

}  // namespace gw
