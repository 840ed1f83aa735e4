#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "game/match/RunningMatch.h"

namespace gw {

// The manager of team matches. No scene holds one yet; only what the running match asks of it is
// declared: its spawners count the enemies, survival waves are won by a number of deaths, and the
// other modes are decided by the two kill counts.
class TDMManager : public Component, public RunningMatch {
  GW_COMPONENT(TDMManager)

 public:
  static inline Ref<TDMManager> instance;

  // A gun-game match is running: every kill hands the player a new weapon.
  bool gunGameMode = false;
  // A survival match is running.
  bool survivalMode = false;
  // Deaths still needed to win the survival wave.
  int32_t enemiesToKillSurvial = 0;

  void Awake() override;

  // The opposing team scored (a companion died).
  void EnemyKill() {}
  // The player's team scored (an enemy died).
  void FrindlyKill() {}
  // The player's initial view in the team-match scene.
  Quaternion PlayerRotation() const { return Quaternion(); }

  // The running match. Enemies are counted by the spawners when they spawn them.
  Quaternion PlayerStartRotation() override { return PlayerRotation(); }
  void CountDeath(bool friendly) override;
  bool AllowsWeaponChange() const override { return !gunGameMode; }
  AfterWin NextAfterWin() const override {
    return survivalMode ? AfterWin::NextWave : AfterWin::MainMenu;
  }
};

}  // namespace gw
