/*
 * Moves or turns an object by adding a TransformTween component to it. MoveTo and RotateTo go
 * through Begin, which first stops a running tween of the same property and then sets up the new
 * one; Update advances it, applies the eased value and destroys the component at the end. Position
 * and rotation tweens can run side by side.
 */
#include "packages/tween/TransformTween.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/Transform.h"
#include "engine/data/Describer.h"

namespace gw {
namespace {

// Slow in, slow out.
float Ease(float t) {
  // Maps 0 to 0, 0.5 to 0.5 and 1 to 1, with no speed at either end; 0.25 gives 0.0625 * 2.5 =
  // 0.15625.
  return t * t * (3 - 2 * t);
}

// Normalised blend along the shorter way round; close enough to a slerp for short turns.
Quaternion Blend(Quaternion a, Quaternion b, float t) {
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation, so a negative dot product flips b to take the shorter way.
  float s = dot < 0 ? -1.0f : 1.0f;
  Quaternion q{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
               a.w + (s * b.w - a.w) * t};
  return q.Normalized();
}

void StopProperty(Transform& transform, TransformTween::Property property) {
  for (TransformTween* tween : transform.gameObject().GetComponents<TransformTween>())
    if (tween->property == property && tween->enabled()) {
      // Disabling comes first: the enabled() test then skips this tween if it is still listed, so
      // it is neither destroyed nor counted twice.
      tween->SetEnabled(false);
      Engine::Current()->Destroy(tween);
    }
}

TransformTween* Begin(Transform& transform, TransformTween::Property property, float seconds) {
  StopProperty(transform, property);
  auto* tween = transform.gameObject().AddComponent<TransformTween>();
  tween->property = property;
  tween->duration = std::max(0.0f, seconds);
  return tween;
}

}  // namespace

void TransformTween::Describe(Describer& d) {
  d.Field("duration", duration);
  d.Field("elapsed", elapsed);
}

void TransformTween::Update() {
  elapsed += Time::deltaTime();
  // A duration of 0 gives t = 1, so the tween reaches its goal on its first Update.
  float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
  Apply(Ease(t));
  if (t >= 1) {
    SetEnabled(false);
    Engine::Current()->Destroy(this);
  }
}

void TransformTween::Apply(float t) {
  if (property == Property::Position) {
    transform().SetPosition(Vector3::Lerp(fromPosition, toPosition, t));
  } else {
    transform().SetRotation(Blend(fromRotation, toRotation, t));
  }
}

TransformTween* MoveTo(Transform& transform, Vector3 goal, float seconds) {
  TransformTween* tween = Begin(transform, TransformTween::Property::Position, seconds);
  // Read after Begin has stopped the old tween, so the new one starts where that one left the
  // object.
  tween->fromPosition = transform.position();
  tween->toPosition = goal;
  return tween;
}

TransformTween* RotateTo(Transform& transform, Quaternion goal, float seconds) {
  TransformTween* tween = Begin(transform, TransformTween::Property::Rotation, seconds);
  tween->fromRotation = transform.rotation();
  tween->toRotation = goal;
  return tween;
}

int StopTweens(Transform& transform) {
  int stopped = 0;
  for (TransformTween* tween : transform.gameObject().GetComponents<TransformTween>())
    if (tween->enabled()) {
      tween->SetEnabled(false);
      Engine::Current()->Destroy(tween);
      ++stopped;
    }
  return stopped;
}

}  // namespace gw
