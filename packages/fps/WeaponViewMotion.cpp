/*
 * Advance moves the bob phase, walk weight and recoil through time, and Pose turns them into an
 * offset and a turn without changing them.
 */
#include "packages/fps/WeaponViewMotion.h"

#include <algorithm>
#include <cmath>

namespace gw {
namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr float kPi = 3.14159265f;
}  // namespace

void WeaponViewMotion::Advance(float dt, float groundSpeed, float walkSpeed) {
  // Written this way, the test also rejects a NaN dt.
  if (!(dt > 0)) return;
  float speed = std::isfinite(groundSpeed) ? std::max(0.0f, groundSpeed) : 0.0f;
  float target = walkSpeed > 0 ? std::clamp(speed / walkSpeed, 0.0f, 1.0f) : 0.0f;
  // Exponential blending is independent of frame rate: at rate 8, 0.1 s closes about 55% of the
  // gap, in one step or two.
  float blend = 1 - std::exp(-walkBlendRate * dt);
  walk_ += (target - walk_) * blend;
  // Walking 0.75 m of a 1.5 m stride adds half a cycle.
  if (strideLength > 0) phase_ = std::fmod(phase_ + speed * dt * kTwoPi / strideLength, kTwoPi);
  recoil_ *= std::exp(-recoilRecovery * dt);
}

WeaponPose WeaponViewMotion::Pose(float kickMetres, float kickDegrees, float reloadProgress) const {
  WeaponPose pose;
  // Side to side once per stride, down at each of its two footfalls.
  pose.offset.x = std::sin(phase_) * bobSide * walk_;
  pose.offset.y = -std::fabs(std::sin(phase_)) * bobDrop * walk_;
  pose.offset.z = -kickMetres * recoil_;
  pose.euler.x = -kickDegrees * recoil_;
  if (reloadProgress >= 0) {
    // The sine is zero at both ends of the reload, so the dip starts and ends without a jump.
    float dip = std::sin(kPi * std::clamp(reloadProgress, 0.0f, 1.0f));
    pose.offset.y -= reloadDrop * dip;
    pose.euler.x += reloadTilt * dip;
    pose.euler.z += reloadRoll * dip;
  }
  return pose;
}

}  // namespace gw
