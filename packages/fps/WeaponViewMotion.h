#pragma once

#include "engine/core/Vector.h"

namespace gw {

// Where a first-person gun sits relative to its rest pose: an offset in metres and a turn in
// degrees (x: muzzle down, z: roll to the left).
struct WeaponPose {
  Vector3 offset;
  Vector3 euler;
};

// The movements of a held gun, as pure curves of time so that they can be checked without a
// window: the bob while walking, the kick of a shot and its recovery, and the dip of a reload.
class WeaponViewMotion {
 public:
  float bobSide = 0.014f;     // metres left and right per stride
  float bobDrop = 0.01f;      // metres down at each footfall
  float strideLength = 1.5f;  // metres per full bob cycle (two steps)
  float walkBlendRate = 8;    // how fast the bob fades in and out, per second
  float recoilRecovery = 14;  // the kick falls off as exp(-recoilRecovery * t)
  float reloadDrop = 0.1f;    // metres the gun dips at mid-reload
  float reloadTilt = -22;     // degrees it tips (below 0: muzzle up, the stock out of view)
  float reloadRoll = 25;      // degrees it rolls

  // `groundSpeed` is how fast the carrier moves over the ground, `walkSpeed` its full walking
  // speed (the bob is at full size there).
  void Advance(float dt, float groundSpeed, float walkSpeed);
  // A shot: the kick goes to full strength (repeated shots do not push further).
  void Kick() { recoil_ = 1; }
  // `reloadProgress` is 0..1 through a reload, or below 0 when not reloading.
  WeaponPose Pose(float kickMetres, float kickDegrees, float reloadProgress) const;

  float recoil() const { return recoil_; }
  float walkWeight() const { return walk_; }

 private:
  float phase_ = 0;  // radians of the bob cycle
  float walk_ = 0;   // 0 standing .. 1 walking
  float recoil_ = 0;
};

}  // namespace gw
