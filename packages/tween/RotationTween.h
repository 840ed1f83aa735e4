#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace gw {

class Transform;

// A tween that swings a transform's local rotation between two sets of Euler angles (degrees),
// there and back, `duration` seconds each way, for `loops` legs (below 0: without end). It runs
// on scaled time. Tweens::Kill stops it where it is.
class RotationTween : public Component {
  GW_COMPONENT(RotationTween)

 public:
  // Empty: this object's transform.
  Ref<Transform> target;
  Vector3 fromEuler;
  Vector3 toEuler;
  float duration = 1;
  int loops = -1;

  // Run time.
  bool killed = false;

  void Describe(Describer& d) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  Transform& tweened() const;
  // Stops the tween, leaving the transform as it stands (not completed).
  void Kill();

  // The tweens on active objects, in the order they became active.
  static std::vector<RotationTween*> Live();

 private:
  float elapsed_ = 0;
  int legsDone_ = 0;
};

}  // namespace gw
