#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/data/TemplateRef.h"
#include "game/actors/SpawnPacing.h"

namespace gw {

// The companion spawner: keeps up to `maxActiveNpcs` companions alive (the shared count of
// companions alive), copied at its own place, one at most every `spawnDelay` seconds, the first
// on the first frame. The running mode picks the template for zombie or creature matches; without
// a match manager, or without `npcTemplate`, nothing is spawned.
class NPCSpawner : public Component, public SpawnPacing {
  GW_COMPONENT(NPCSpawner)

 public:
  TemplateRef npcTemplate;
  TemplateRef creatureTemplate;
  // spawnDelay, spawnTime, unlimitedSpawning, maxActiveNpcs, NpcsToSpawn, spawnedNpcAmt and
  // pauseSpawning come from SpawnPacing.

  void Describe(Describer& d) override;
  void Start() override;
  void Update() override;

  // Places one companion here, unless the zombie-match template is missing.
  void Spawn(TemplateRef companion);

 private:
  // The template for the running mode; false when no match manager runs.
  bool ChooseTemplate(TemplateRef& chosen) const;

  bool warnedNoTemplate_ = false;
};

}  // namespace gw
