/*
 * Decides when a spawner may spawn; SpawnDue changes nothing, so the caller must report each
 * successful spawn through CountSpawn.
 */
#include "game/actors/SpawnPacing.h"

#include "engine/data/Describer.h"

namespace gw {

bool SpawnPacing::SpawnDue(int32_t alive, double now) const {
  if (pauseSpawning || alive >= maxActiveNpcs) return false;
  if (!unlimitedSpawning && spawnedNpcAmt >= NpcsToSpawn) return false;
  // The comparison is strict: after a spawn at 10 with a delay of 30, the time must pass 40.
  return now > static_cast<double>(spawnTime) + spawnDelay;
}

void SpawnPacing::CountSpawn(double now) {
  spawnTime = static_cast<float>(now);
  spawnedNpcAmt += 1;
}

void SpawnPacing::DescribePacing(Describer& d) {
  d.Field("spawnDelay", spawnDelay);
  d.Field("spawnTime", spawnTime);
  d.Field("unlimitedSpawning", unlimitedSpawning);
  d.Field("maxActiveNpcs", maxActiveNpcs);
  d.Field("NpcsToSpawn", NpcsToSpawn);
  d.Field("spawnedNpcAmt", spawnedNpcAmt);
  d.Field("pauseSpawning", pauseSpawning);
}

}  // namespace gw
