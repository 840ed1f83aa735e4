/*
 * Places the box in the world: the centre takes the whole pose, while the edge lengths take only
 * scale and are halved.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"
#include "engine/data/Describer.h"

namespace gw {

void BoxCollider::Describe(Describer& d) {
  Collider::Describe(d);
  d.Field("size", size);
}

WorldShape BoxCollider::BuildWorldShape(const WorldPose& pose) const {
  return WorldShape::Box(pose.TransformPoint(center), pose.rotation,
                         Vector3::Scale(size, pose.scale) * 0.5f);
}

}  // namespace gw
