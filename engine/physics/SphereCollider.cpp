/*
 * Describes a sphere collider's radius after the fields of its base, and builds its world shape
 * from a pose.
 */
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

WorldShape SphereCollider::BuildWorldShape(const WorldPose& pose) const {
  Vector3 s = pose.scale;
  // Absolute values let a mirrored axis count by its size: radius 0.5 at scale (1, -3, 2) gives
  // 1.5.
  float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  return WorldShape::Sphere(pose.TransformPoint(center), std::fabs(radius) * scale);
}

}  // namespace gw
