/*
 * Applies the idle turn each frame unless the shared zone reports a drag.
 */
#include "game/actors/WeaponRotator.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "game/actors/WeaponRotatorZone.h"

namespace gw {

void WeaponRotator::Describe(Describer& d) {
  d.Field("dir", dir);
  d.Field("speed", speed);
}

void WeaponRotator::Update() {
  WeaponRotatorZone* zone = WeaponRotatorZone::instance.Get();
  if (!zone || zone->isDraging) return;
  // With dir (0, 1, 0), speed 10 and a 0.5 s frame the turn is 5 degrees.
  transform().Rotate(dir * (speed * world().clock().deltaTime()));
}

}  // namespace gw
