#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/data/TemplateRef.h"

namespace gw {

// The companion spawner: keeps up to `maxActiveNpcs` companions alive (the shared count of
// companions alive), copied at its own place, one at most every `spawnDelay` seconds, the first
// on the first frame. The running mode picks the template for zombie or creature matches; without
// a match manager, or without `npcTemplate`, nothing is spawned.
class NPCSpawner : public Component {
  GW_COMPONENT(NPCSpawner)

 public:
  static constexpr float kNeverSpawned = -1024;

  TemplateRef npcTemplate;
  TemplateRef creatureTemplate;
  float spawnDelay = 30;
  float spawnTime = kNeverSpawned;
  bool unlimitedSpawning = true;
  int32_t maxActiveNpcs = 3;
  int32_t NpcsToSpawn = 5;
  int32_t spawnedNpcAmt = 0;
  bool pauseSpawning = false;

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
