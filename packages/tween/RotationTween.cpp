/*
 * Swings a transform between two sets of angles and keeps a registry of the enabled tweens for
 * Live. Update turns scaled time into whole legs plus a fraction of the current one. A killed
 * tween skips Update but stays registered until it is disabled.
 */
#include "packages/tween/RotationTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/scene/EnabledRegistry.h"

namespace gw {
namespace {

EnabledRegistry<RotationTween>& Running() {
  static EnabledRegistry<RotationTween> tweens;
  return tweens;
}

Vector3 Lerp(Vector3 a, Vector3 b, float t) {
  return a + (b - a) * t;
}

}  // namespace

void RotationTween::Describe(Describer& d) {
  d.Field("target", target);
  d.Field("fromEuler", fromEuler);
  d.Field("toEuler", toEuler);
  d.Field("duration", duration);
  d.Field("loops", loops);
  d.Field("killed", killed);
  d.Operation("Kill", &RotationTween::Kill);
}

void RotationTween::OnEnable() {
  Running().Add(this);
}

void RotationTween::OnDisable() {
  Running().Remove(this);
}

Transform& RotationTween::tweened() const {
  if (Transform* t = target.Get()) return *t;
  return transform();
}

void RotationTween::Kill() {
  killed = true;
}

void RotationTween::Update() {
  if (killed) return;
  if (loops >= 0 && legsDone_ >= loops) return;
  elapsed_ += world().clock().deltaTime();
  // The floor keeps a zero or negative duration from dividing by zero or looping forever below.
  float leg = std::max(duration, 1e-3f);
  // A long frame may finish several legs: with a leg of 1 and elapsed_ at 2.5, two are counted and
  // 0.5 carries over.
  while (elapsed_ >= leg && (loops < 0 || legsDone_ < loops)) {
    elapsed_ -= leg;
    ++legsDone_;
  }
  // A finished tween rests at the end of its last leg: with loops 2 that is leg 1, which ends on
  // fromEuler.
  bool finished = loops >= 0 && legsDone_ >= loops;
  float t = finished ? 1.0f : elapsed_ / leg;
  // Odd legs run back from `toEuler` to `fromEuler`.
  bool back = (finished ? legsDone_ - 1 : legsDone_) % 2 == 1;
  tweened().SetLocalRotation(
      Quaternion::Euler(back ? Lerp(toEuler, fromEuler, t) : Lerp(fromEuler, toEuler, t)));
}

std::vector<RotationTween*> RotationTween::Live() {
  return Running().Live();
}

}  // namespace gw
