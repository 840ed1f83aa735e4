/*
 * Each frame this asks the shared pacing whether a companion is due, picks a template for the
 * running mode and places a copy on the navigation mesh. Living companions are counted in the
 * global CommonInfo::frindlyAlive, which is raised here once a copy exists. An attempt that fails
 * leaves the count and the pacing untouched, so it is tried again on the next frame.
 */
#include "game/actors/NPCSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/data/Instantiate.h"
#include "game/actors/NavigationPlacement.h"
#include "game/core/CommonInfo.h"
#include "game/match/GameManagerForQuickMatch.h"
#include "game/match/StoryManager.h"
#include "game/match/TDMManager.h"

namespace gw {

void NPCSpawner::Describe(Describer& d) {
  d.Field("npcTemplate", npcTemplate);
  d.Field("creatureTemplate", creatureTemplate);
  DescribePacing(d);
  d.Operation("Spawn", &NPCSpawner::Spawn);
}

void NPCSpawner::Start() {
  // spawnTime is a described field, so a stored value could otherwise delay the first spawn.
  spawnTime = kNeverSpawned;
  NavigationPlacement::CheckPlace(world(), gameObject(), "NPCSpawner " + gameObject().Path());
}

void NPCSpawner::Update() {
  // The limits are tested only on this path; a direct call of Spawn skips them but still advances
  // the count and the delay.
  if (!SpawnDue(CommonInfo::frindlyAlive, world().clock().time())) return;
  TemplateRef chosen;
  if (!ChooseTemplate(chosen)) return;
  Spawn(chosen);
}

// Unlike the other components this one asks the quick-match manager first.
bool NPCSpawner::ChooseTemplate(TemplateRef& chosen) const {
  if (GameManagerForQuickMatch* quick = GameManagerForQuickMatch::instance.Get()) {
    chosen = quick->isCreture ? creatureTemplate : npcTemplate;
    return true;
  }
  if (StoryManager* story = StoryManager::instacne.Get()) {
    if (story->isCretureMode) {
      Log::Info("Creture");
      chosen = creatureTemplate;
    } else {
      chosen = npcTemplate;
    }
    return true;
  }
  if (TDMManager* team = TDMManager::instance.Get()) {
    chosen = team->cretureMode ? creatureTemplate : npcTemplate;
    return true;
  }
  return false;
}

// Without the zombie-match template nothing is placed, even when the creature one was chosen.
void NPCSpawner::Spawn(TemplateRef companion) {
  if (!npcTemplate) return;
  if (!companion) {
    // While a spawn stays due, Update comes back here every frame; the flag keeps the log to one
    // line.
    if (!warnedNoTemplate_)
      Log::Warning("NPCSpawner " + gameObject().Path() +
                   ": no companion template for this match; nothing is spawned");
    warnedNoTemplate_ = true;
    return;
  }
  // Off the navigation mesh (said when the spawner started) nobody appears.
  std::optional<Vector3> at = NavigationPlacement::OnMesh(world(), transform().position());
  if (!at) return;
  // A copy that could not be made must use up neither a place among the living nor the delay.
  if (!Instantiate(world(), companion, *at, transform().rotation())) return;
  CommonInfo::frindlyAlive += 1;
  CountSpawn(world().clock().time());
}

}  // namespace gw
