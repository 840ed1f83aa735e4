/*
 * A key press and a bound call take the same path to one new copy of the gun, with no limit or
 * delay between copies.
 */
#include "game/actors/SentryMachiineGunSpawner.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/data/Instantiate.h"
#include "engine/input/Input.h"

namespace gw {
namespace {
constexpr const char* kSentryKey = "B";
}  // namespace

void SentryMachiineGunSpawner::Describe(Describer& d) {
  d.Field("machineGun", machineGun);
  d.Field("spawnOffset", spawnOffset);
  d.Field("rotation", rotation);
  d.Operation("SpawnSentryMachineGun", &SentryMachiineGunSpawner::SpawnSentryMachineGun);
}

void SentryMachiineGunSpawner::Update() {
  if (world().service<Input>().GetKeyDown(kSentryKey)) SpawnSentryMachineGun();
}

// The offset does not turn with the spawner: from (10, 0, 5) with offset (0, 0, 2) the gun lands
// at (10, 0, 7), whichever way the spawner faces.
void SentryMachiineGunSpawner::SpawnSentryMachineGun() {
  // Quaternion::Euler applies z, then x, then y.
  Instantiate(world(), machineGun, transform().position() + spawnOffset,
              Quaternion::Euler(rotation));
}

}  // namespace gw
