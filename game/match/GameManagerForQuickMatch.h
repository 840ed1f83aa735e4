#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/LevelInfo.h"
#include "game/match/RunningMatch.h"

namespace gw {

// The manager of a quick-match scene. The scene holds all of its levels side by side; at creation
// the manager reads the menu's hand-over, keeps only the chosen level switched on and decodes the
// mode; before the first frame it places the player, wakes the level's zombies or creatures and
// applies the mode (countdown, bombs, clear-the-level rule, companion).
//
// It ends a match itself when a countdown runs out, and wins it when the last enemy of a level
// that clearing wins dies (KillAllEnemiesThenWinLevel).
class GameManagerForQuickMatch : public Component, public RunningMatch {
  GW_COMPONENT(GameManagerForQuickMatch)

 public:
  // The manager of the loaded quick-match scene; its presence says that a quick match runs.
  static inline Ref<GameManagerForQuickMatch> instance;

  // Testing set-up: play a level of this scene by itself, without the menu's hand-over.
  bool isCretureMode = false;
  bool isTesting = false;
  int32_t levelToTest = 0;
  bool autoShoot = false;

  Ref<Transform> player;
  // Designer defaults, overwritten by the mode string when not testing.
  bool timerLevel = false;
  bool bombDiffuseLevel = false;
  bool goWithCampanionLevel = false;
  std::vector<LevelInfo> levelInfos;

  // Run time.
  int32_t levelIndex = 0;
  bool killAllEemies = false;
  bool isCreture = false;
  int32_t enemeis = 0;
  float timer = 0;
  RoutineHandle countdownRoutine;

  void Describe(Describer& d) override;
  void Awake() override;
  void Start() override;

  void StopTimer();
  // The countdown text: whole minutes, ":", then the remaining seconds rounded half to even,
  // neither with leading zeros (125 gives "2:5", 60 gives "1:0").
  static std::string ConvertSeconds(float countDown);
  Quaternion GetPlayerRotation();
  // Whether clearing the level wins it: in clear-the-level and timer levels, not in bomb levels.
  bool KillAllEnemiesThenWinLevel();

  // The running match.
  Quaternion PlayerStartRotation() override { return GetPlayerRotation(); }
  void CountEnemyIn() override { enemeis += 1; }
  void CountDeath(bool friendly) override;
  std::string_view Objective() const override;
  std::optional<int> EnemiesLeft() const override { return enemeis; }
  std::optional<int> BombsLeft() const override;

 private:
  // The row being played, or null when the level index names no row.
  LevelInfo* CurrentLevel();
  void DecodeMode(const std::string& mode);
  void DecodeMonster(const std::string& monster);
  void LoadModeSettings(LevelInfo& row);
  Routine Countdown();
};

}  // namespace gw
