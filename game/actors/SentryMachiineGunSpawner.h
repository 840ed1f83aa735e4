#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/data/TemplateRef.h"

namespace gw {

// Places a sentry machine gun next to itself when the B key goes down, or when a scene control
// calls SpawnSentryMachineGun: a copy of `machineGun` at its own position plus `spawnOffset`
// (world axes), turned by the Euler angles `rotation` (degrees; z, then x, then y).
class SentryMachiineGunSpawner : public Component {
  GW_COMPONENT(SentryMachiineGunSpawner)

 public:
  TemplateRef machineGun;
  Vector3 spawnOffset;
  Vector3 rotation;

  void Describe(Describer& d) override;
  void Update() override;

  void SpawnSentryMachineGun();
};

}  // namespace gw
