/*
 * Asks the inherited pacing each frame whether an enemy is due, draws a template from one of three
 * lists and places it at a random point on the navigation mesh. Update chooses and Spawn places;
 * the shared alive count and the pacing advance only after a successful placement.
 */
#include "game/actors/EnemySpawner.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/data/Instantiate.h"
#include "game/actors/NavigationPlacement.h"
#include "game/core/CommonInfo.h"
#include "game/match/TDMManager.h"

namespace gw {

void EnemySpawner::Describe(Describer& d) {
  d.Field("enemiesSpawnPoints", enemiesSpawnPoints);
  d.Field("enemies", enemies);
  d.Field("cretures", cretures);
  d.Field("bosses", bosses);
  d.Field("chosenTemplate", chosenTemplate);
  DescribePacing(d);
  d.Operation("Spawn", &EnemySpawner::Spawn);
}

void EnemySpawner::Start() {
  // The wave number replaces the designer's cap: wave 10 allows ten alive, and as 10 % 5 is 0,
  // ChooseList may then draw bosses.
  if (TDMManager* manager = TDMManager::instance.Get(); manager && manager->survivalMode)
    maxActiveNpcs = CommonInfo::currentWave;
  // The count is static and outlives a scene; a leftover from the last level would take up places
  // under this one's cap.
  CommonInfo::enemiesAliveForSpawner = 0;
  spawnTime = kNeverSpawned;
  // Said once, when the spawner goes live with its level, for each point it could never use.
  for (const Ref<Transform>& point : enemiesSpawnPoints)
    if (Transform* t = point.Get())
      NavigationPlacement::CheckPlace(world(), t->gameObject(),
                                      "EnemySpawner " + gameObject().Path());
}

void EnemySpawner::Update() {
  if (!SpawnDue(CommonInfo::enemiesAliveForSpawner, world().clock().time())) return;
  TDMManager* manager = TDMManager::instance.Get();
  if (!manager) return;
  const std::vector<TemplateRef>& list = ChooseList(manager->cretureMode);
  if (list.empty()) return;
  // Relies on RangeInt leaving out its upper bound: three entries ask for RangeInt(0, 3) and may
  // use only 0 to 2.
  chosenTemplate =
      list[static_cast<size_t>(world().random().RangeInt(0, static_cast<int>(list.size())))];
  Spawn(chosenTemplate);
}

const std::vector<TemplateRef>& EnemySpawner::ChooseList(bool cretureMode) {
  // In waves 5, 10, 15, ... about every second spawn is a boss.
  if (maxActiveNpcs % 5 == 0 && world().random().RangeFloat(1, 100) <= 50) {
    // There is no fallback to the ordinary lists: Update gets the empty list and spawns nothing on
    // this draw.
    if (bosses.empty()) WarnEmpty("bosses");
    return bosses;
  }
  const std::vector<TemplateRef>& list = cretureMode ? cretures : enemies;
  if (list.empty()) WarnEmpty(cretureMode ? "cretures" : "enemies");
  return list;
}

// Also callable by name as an operation, so it checks its argument itself; a valid argument is
// still refused while chosenTemplate is unset.
void EnemySpawner::Spawn(TemplateRef enemy) {
  // A list entry that names no template, like an empty list, spawns nothing.
  if (!chosenTemplate || !enemy) {
    WarnEmpty("the chosen template");
    return;
  }
  if (enemiesSpawnPoints.empty()) {
    WarnEmpty("enemiesSpawnPoints");
    return;
  }
  const Ref<Transform>& pick = enemiesSpawnPoints[static_cast<size_t>(
      world().random().RangeInt(0, static_cast<int>(enemiesSpawnPoints.size())))];
  Transform* point = pick.Get();
  if (!point) {
    WarnEmpty("enemiesSpawnPoints");
    return;
  }
  // A point off the navigation mesh was named when the spawner started; nobody appears there.
  std::optional<Vector3> at = NavigationPlacement::OnMesh(world(), point->position());
  if (!at) return;
  if (!Instantiate(world(), enemy, *at, point->rotation())) return;
  CommonInfo::enemiesAliveForSpawner += 1;
  CountSpawn(world().clock().time());
}

void EnemySpawner::WarnEmpty(const std::string& what) {
  // Update can reach the same empty list frame after frame; remembering each name keeps that to
  // one log line.
  if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
  warned_.push_back(what);
  Log::Warning("EnemySpawner " + gameObject().Path() + ": " + what +
               " is empty (or names nothing); nothing is spawned from it");
}

}  // namespace gw
