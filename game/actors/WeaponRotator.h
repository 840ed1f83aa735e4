#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace gw {

// On a weapon model of the shop: turns it slowly about its own axes, `dir` × `speed` degrees per
// second, except while the player drags the shop's WeaponRotatorZone. Without a zone in the scene
// it stays still.
class WeaponRotator : public Component {
  GW_COMPONENT(WeaponRotator)

 public:
  Vector3 dir;
  float speed = 10;

  void Describe(Describer& d) override;
  void Update() override;
};

}  // namespace gw
