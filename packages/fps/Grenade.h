#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace gw {

// A thrown hand grenade: flies under gravity, rests once it falls to `groundHeight`, and
// `fuseTime` seconds after it starts hurts every hostile AI agent within `blastRadius`, then is
// removed. Companions are spared: the player throws it at the enemy.
class Grenade : public Component {
  GW_COMPONENT(Grenade)

 public:
  Vector3 velocity;
  float gravity = 9.81f;
  float groundHeight = 0;
  float fuseTime = 2;
  float blastRadius = 5;
  float damage = 100;
  Ref<GameObject> thrower;

  // Run time.
  bool exploded = false;

  void Describe(Describer& d) override;
  void Start() override;
  void Update() override;

  void Explode();
};

}  // namespace gw
