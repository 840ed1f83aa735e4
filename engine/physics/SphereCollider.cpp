#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/data/Describer.h"

namespace gw {

void SphereCollider::Describe(Describer& d) {
  Collider::Describe(d);
  d.Field("radius", radius);
}

WorldShape SphereCollider::ComputeWorldShape() const {
  Vector3 s = transform().lossyScale();
  float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  return WorldShape::Sphere(WorldCenter(), std::fabs(radius) * scale);
}

}  // namespace gw
