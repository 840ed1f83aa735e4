/*
 * Describes one event list and invokes it from Start, without an Update.
 */
#include "game/actors/BulletSpawn.h"

#include "engine/data/Describer.h"

namespace gw {

void BulletSpawn::Describe(Describer& d) {
  d.Field("onBulletMake", onBulletMake);
}

void BulletSpawn::Start() {
  onBulletMake.Invoke();
}

}  // namespace gw
