#pragma once

#include <cstdint>

namespace gw {

class Describer;

// The rhythm both spawners keep: at most `maxActiveNpcs` of their characters alive, one new one
// at most every `spawnDelay` seconds of game time (the first on the first frame), and with
// `unlimitedSpawning` off no more than `NpcsToSpawn` in all. The spawners derive from it, so the
// fields are the spawner's own designer fields.
struct SpawnPacing {
  // Before the first spawn `spawnTime` reads this, so the first spawn comes on the first frame.
  static constexpr float kNeverSpawned = -1024;

  float spawnDelay = 30;
  float spawnTime = kNeverSpawned;
  bool unlimitedSpawning = true;
  int32_t maxActiveNpcs = 3;
  int32_t NpcsToSpawn = 5;
  int32_t spawnedNpcAmt = 0;
  bool pauseSpawning = false;

  // Whether a spawn is due at game time `now` with `alive` of the spawner's characters alive.
  bool SpawnDue(int32_t alive, double now) const;
  // Counts a spawn made at game time `now`.
  void CountSpawn(double now);
  void DescribePacing(Describer& d);
};

}  // namespace gw
