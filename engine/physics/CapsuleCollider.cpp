/*
 * Reduces radius, height and axis to a world-space segment and radius, the form CharacterBodyOf
 * reads back.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/data/Describer.h"

namespace gw {

void CapsuleCollider::Describe(Describer& d) {
  Collider::Describe(d);
  d.Field("radius", radius);
  d.Field("height", height);
  d.Field("direction", direction);
}

WorldShape CapsuleCollider::BuildWorldShape(const WorldPose& pose) const {
  Vector3 s = pose.scale;
  float scale[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  int axis = direction >= 0 && direction <= 2 ? direction : 1;
  Vector3 localAxis{axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f};
  // The larger cross-axis scale wins, so the section stays round under uneven scale.
  float r = std::fabs(radius) * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  // Height 2 with radius 0.5, unscaled, leaves 0.5 each way; height 0.8 would give -0.1, so the
  // clamp makes both ends meet.
  float half = std::max(0.0f, std::fabs(height) * scale[axis] * 0.5f - r);
  Vector3 c = pose.TransformPoint(center);
  Vector3 along = pose.rotation * localAxis * half;
  return WorldShape::Capsule(c - along, c + along, r);
}

}  // namespace gw
