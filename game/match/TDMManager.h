#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/match/RunningMatch.h"

namespace gw {

class Text;
class WeaponInventory;

// The manager of the team-match scene, which runs four modes: team death match (the player and
// companions against spawned enemies, first side to the kill target wins), free for all and gun
// game (the player alone up to the target; in gun game every kill of the player's side hands the
// player a random weapon) and survival (wave n is won after n deaths).
//
// Before the first frame it sets the scene up for the mode: the score panel, its title and target,
// which spawner holders run and where the player starts. Enemies are counted by the spawners when
// they spawn them; deaths reach the manager as kills of one side or the other.
class TDMManager : public Component, public RunningMatch {
  GW_COMPONENT(TDMManager)

 public:
  // The manager of the loaded team-match scene; its presence says that a team match runs.
  static inline Ref<TDMManager> instance;
  // Gun game draws from the slots from here up; the ones below are never handed out.
  static constexpr int kFirstGunGameSlot = 15;

  // Testing set-up: use these instead of the main menu's team-match settings.
  bool isTesting = false;
  bool isCretureMode = false;
  bool freeForAll = false;
  bool gunGame = false;
  bool teamDeathMatch = false;
  int32_t enemiesToKill = 0;
  bool survival = false;

  Ref<GameObject> tdmPanel;
  Ref<GameObject> enemiesSpawner;
  Ref<GameObject> frindlyAISpawner;
  Ref<Transform> tdmPointForPlayer;
  Ref<Text> titleMatchText;
  Ref<Text> targetText;
  Ref<Text> enemiesKillText;
  Ref<Text> frindlyKillText;
  Ref<GameObject> survivalEnemySpawner;
  Ref<Transform> survivalPointForPlayer;
  Ref<Transform> player;
  Ref<WeaponInventory> weaponInventory;

  // Run time.
  bool survivalMode = false;
  // Deaths still needed to win the survival wave.
  int32_t enemiesToKillSurvial = 0;
  int32_t enemiesToKillTDM = 0;
  bool cretureMode = false;
  bool freeForAllMode = false;
  bool gunGameMode = false;
  bool teamDeathMacthMode = false;
  // Kills of the player's side (enemy deaths) and of the enemy side (deaths on the player's side).
  int32_t frindlyKill = 0;
  int32_t enemiesKill = 0;

  void Describe(Describer& d) override;
  void Awake() override;
  void Start() override;

  // The enemy side scored (a companion died); at the target the match is lost.
  void EnemyKill();
  // The player's side scored (an enemy died); at the target the match is won.
  void FrindlyKill();
  // The player's initial view: the survival start in survival, the team-match start otherwise.
  Quaternion PlayerRotation();

  // The running match. Enemies are counted by the spawners when they spawn them.
  Quaternion PlayerStartRotation() override { return PlayerRotation(); }
  void CountDeath(bool friendly) override;
  std::string_view Objective() const override;
  std::optional<int> EnemiesLeft() const override;
  bool AllowsWeaponChange() const override { return !gunGameMode; }
  AfterWin NextAfterWin() const override {
    return survivalMode ? AfterWin::NextWave : AfterWin::MainMenu;
  }

 private:
  void UpdateKills();
  void ChangeGun();
  void SetUpKillTargetMode(const char* title, bool withCompanions);
  void SetUpSurvival();

  bool warnedFewSlots_ = false;
};

}  // namespace gw
