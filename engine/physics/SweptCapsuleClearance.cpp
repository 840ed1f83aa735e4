#include "engine/physics/SweptCapsuleClearance.h"

#include <algorithm>

#include "engine/core/Quaternion.h"

namespace gw {
SweptCapsuleClearance::SweptCapsuleClearance(const SweptCapsule& capsule, float gap)
    : capsule_(capsule), reach_(capsule.radius + gap) {
  float tall = reach_ + capsule.halfSegment;
  lo_ = {std::min(capsule.from.x, capsule.to.x) - reach_,
         std::min(capsule.from.y, capsule.to.y) - tall,
         std::min(capsule.from.z, capsule.to.z) - reach_};
  hi_ = {std::max(capsule.from.x, capsule.to.x) + reach_,
         std::max(capsule.from.y, capsule.to.y) + tall,
         std::max(capsule.from.z, capsule.to.z) + reach_};
}

bool SweptCapsuleClearance::ClearAlongBoxAxes(const WorldShape& box) const {
  const SweptCapsule& capsule = capsule_;
  float reach = reach_;

  // The swept capsule lies within `reach` of the hull of its segment's four end points, so the
  // box is clear where those points all lie beyond one of its faces by more than `reach`.
  Quaternion toLocal = box.rotation.Inverse();
  Vector3 up{0, capsule.halfSegment, 0};
  const Vector3 ends[4] = {
      toLocal * (capsule.from + up - box.center), toLocal * (capsule.from - up - box.center),
      toLocal * (capsule.to + up - box.center), toLocal * (capsule.to - up - box.center)};
  // Per axis, named by its member: a loop over axis numbers stays a loop, each end's coordinate
  // then picked by comparing the number.
  auto clearAlong = [&](float Vector3::*axis) {
    float least = ends[0].*axis, most = least;
    for (const Vector3& end : ends) {
      least = std::min(least, end.*axis);
      most = std::max(most, end.*axis);
    }
    float half = box.halfExtents.*axis;
    return least - reach > half || most + reach < -half;
  };
  return clearAlong(&Vector3::x) || clearAlong(&Vector3::y) || clearAlong(&Vector3::z);
}

}  // namespace gw
