#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

class AudioSource;
class Transform;

// An automatic gun on the player's side with a limited life. It takes the first "Flesh" body in
// its trigger volume as its target, turns `turretRotator` towards it and fires at its own rate:
// each shot is a ray from `bulletPosition` that damages the AI agent it hits, or else the
// target's agent, so walls do not shield a target. It removes itself `lifeTime` seconds after it
// starts.
class PlayerTurret : public Component {
  GW_COMPONENT(PlayerTurret)

 public:
  float lifeTime = 0;
  int32_t damageAmt = 20;
  float fireRate = 0;
  Ref<Transform> bulletPosition;
  Ref<Transform> turretRotator;
  Ref<GameObject> muzzelFlash;
  float range = 0;
  // Run time.
  bool shotReady = false;
  Ref<Transform> currentTarget;
  Ref<AudioSource> audioSource;
  // Layers 0, 13 and 18.
  int32_t unarmedCrosshairMask = 270337;

  void Describe(Describer& d) override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  Routine MuzzleFlash();
  Routine FireRate();

 private:
  void Shoot();
};

}  // namespace gw
