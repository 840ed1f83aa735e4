#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"
#include "engine/data/Describer.h"

namespace gw {

void BoxCollider::Describe(Describer& d) {
  Collider::Describe(d);
  d.Field("size", size);
}

WorldShape BoxCollider::ComputeWorldShape() const {
  const Transform& t = transform();
  return WorldShape::Box(WorldCenter(), t.rotation(), Vector3::Scale(size, t.lossyScale()) * 0.5f);
}

}  // namespace gw
