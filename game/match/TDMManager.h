#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"

namespace gw {

// The manager of team matches. No scene holds one yet: `instance` stays absent, so every component
// that asks whether a team match runs takes its other branch. Only what the death accounting, the
// match interface and the player's hooks reach is declared.
class TDMManager : public Component {
  GW_COMPONENT(TDMManager)

 public:
  static inline Ref<TDMManager> instance;

  // A gun-game match is running: every kill hands the player a new weapon.
  bool gunGameMode = false;
  // A survival match is running.
  bool survivalMode = false;
  // Deaths still needed to win the survival wave.
  int32_t enemiesToKillSurvial = 0;

  // The opposing team scored (a companion died).
  void EnemyKill() {}
  // The player's team scored (an enemy died).
  void FrindlyKill() {}
  // The player's initial view in the team-match scene.
  Quaternion PlayerRotation() const { return Quaternion(); }
};

}  // namespace gw
