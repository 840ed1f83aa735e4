#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/TemplateRef.h"
#include "game/actors/SpawnPacing.h"

namespace gw {

// The enemy spawner of team matches. It keeps up to `maxActiveNpcs` of its enemies alive (the
// shared count of spawned enemies alive), one new enemy at most every `spawnDelay` seconds, the
// first on the first frame; zombies or creatures by the match's monster kind and, when the cap is
// a multiple of 5, a boss for about half of the spawns. In survival the cap is the wave number.
// Outside a team match it spawns nothing.
class EnemySpawner : public Component, public SpawnPacing {
  GW_COMPONENT(EnemySpawner)

 public:
  std::vector<Ref<Transform>> enemiesSpawnPoints;
  std::vector<TemplateRef> enemies;
  std::vector<TemplateRef> cretures;
  std::vector<TemplateRef> bosses;
  TemplateRef chosenTemplate;
  // spawnDelay, spawnTime, unlimitedSpawning, maxActiveNpcs, NpcsToSpawn, spawnedNpcAmt and
  // pauseSpawning come from SpawnPacing.

  void Describe(Describer& d) override;
  void Start() override;
  void Update() override;

  // Places one enemy at a random spawn point, unless no template has been chosen.
  void Spawn(TemplateRef enemy);

 private:
  const std::vector<TemplateRef>& ChooseList(bool cretureMode);
  // Says once per list (or for the spawn points) that there is nothing to draw from.
  void WarnEmpty(const std::string& what);

  std::vector<std::string> warned_;
};

}  // namespace gw
