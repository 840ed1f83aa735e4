#pragma once

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace gw {

class Transform;

// One running tween: eases its object's position or rotation from where it stood to a goal over
// `duration` seconds of game time, then removes itself. Start tweens with MoveTo / RotateTo and
// stop every tween of a transform with StopTweens.
class TransformTween : public Component {
  GW_COMPONENT(TransformTween)

 public:
  enum class Property { Position, Rotation };

  Property property = Property::Position;
  Vector3 fromPosition;
  Vector3 toPosition;
  Quaternion fromRotation;
  Quaternion toRotation;
  float duration = 1;
  float elapsed = 0;

  void Describe(Describer& d) override;
  void Update() override;

 private:
  void Apply(float t);
};

// Tween the transform's world position (or rotation) to `goal` in `seconds` of game time. A new
// tween of the same property replaces the running one.
TransformTween* MoveTo(Transform& transform, Vector3 goal, float seconds);
TransformTween* RotateTo(Transform& transform, Quaternion goal, float seconds);
// Stops every tween of the transform where it stands; returns how many were stopped.
int StopTweens(Transform& transform);

}  // namespace gw
