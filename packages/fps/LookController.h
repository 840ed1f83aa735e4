#pragma once

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "packages/fps/FoundInParent.h"

namespace gw {

class PlayerController;
class Transform;

// Mouse look: "Mouse X" turns the object about the vertical axis, "Mouse Y" tilts `viewCamera`
// up and down, each times its sensitivity. At its start it takes the sensitivity from the stored
// "sensitivity" (both axes) and the initial view from the running match manager, when there is
// one.
class LookController : public Component {
  GW_COMPONENT(LookController)

 public:
  float sensitivityX = 3;
  float sensitivityY = 3;
  // The transform that tilts (the camera). Empty: this object tilts as well as turns.
  Ref<Transform> viewCamera;
  float minPitch = -85;
  float maxPitch = 85;

  // Run time, degrees: heading about the vertical axis and tilt (positive looks down).
  float yaw = 0;
  float pitch = 0;

  void Describe(Describer& d) override;
  void Start() override;
  void Update() override;

  // Looks along `rotation`, dropping any roll.
  void SetView(const Quaternion& rotation);

 private:
  void Apply();

  FoundInParent<PlayerController> player_;
};

}  // namespace gw
