#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/GameState.h"
#include "game/core/WeaponInfo.h"
#include "packages/fps/FpsSettings.h"

namespace gw {

class Describer;

// The process-wide match state every scene reads and writes: the hand-over from the menus, the
// live counters of the running match, the team-match settings, the weapon table and the pending
// reward kind. It is never stored on the device and never cleared as a whole; `Reset` zeroes the
// three live counters on every way out of a match.
class CommonInfo {
 public:
  CommonInfo() = delete;

  // Hand-over from the menus.
  static inline int32_t levelToLoad = 0;
  static inline int32_t levelToUnlock = 0;
  static inline std::string mode;
  static inline std::string monster;
  static inline bool canGoWithExtraPlayer = false;
  static inline bool autoShoot = false;

  // Live counters of the running match.
  static inline int32_t bombsToDiffuse = 0;
  static inline int32_t frindlyAlive = 0;
  static inline int32_t enemiesAliveForSpawner = 0;
  static inline bool killEnemiesToWin = false;

  // Team-match settings.
  static inline bool freeForAllTDM = false;
  static inline bool gunGameTDM = false;
  static inline bool teamDeathMatchTDM = false;
  static inline bool suvivalTDM = false;
  static inline bool isCretureModeTDM = false;
  static inline int32_t enemiesToKillTDM = 0;
  static inline int32_t currentWave = 0;

  // Every weapon of the shop; absent until the main menu has opened once in the process.
  static inline std::optional<std::vector<WeaponInfo>> weapons;
  static inline GameState gameState = GameState{0};

  // Settings-store keys shared across the game.
  static constexpr const char* COINS = "coins";
  static constexpr const char* AUTO_SHOOT = "autoShoot";
  static constexpr const char* VOL = "vol";
  static constexpr const char* SENSITIVITY = FpsSettings::kSensitivityKey;
  static constexpr const char* CURRENT_WEAPON = FpsSettings::kCurrentWeaponKey;
  static constexpr const char* MEDKITS_COUNT = "medkits";
  static constexpr const char* GRENADE_COUNT = FpsSettings::kGrenadeCountKey;
  static constexpr const char* FIRST_TIME = "firstTime";
  static constexpr const char* PLAYER_NAME = "playerName";
  static constexpr const char* CURRENT_AVATAR = "currentAvatar";
  static constexpr const char* TOTAL_KILLS = "totalKills";
  static constexpr const char* REWARDED_WEAPON = "rewardedWeapons";
  // Declared only: no key of these names is read or written.
  static constexpr const char* PRIMARY_WEAPON = "primaryWeapon";
  static constexpr const char* SECONDRY_WEAPON = "secondryWeapon";
  static constexpr const char* LANGUAGE = "language";

  // Zeroes `frindlyAlive`, `enemiesAliveForSpawner` and `bombsToDiffuse`; nothing else.
  static void Reset();

  // Back to the state of a fresh process (tests run many "processes" in one).
  static void ClearForNewProcess();

  // The static fields, for the console's `static` verbs.
  static void DescribeStatics(Describer& d);
};

}  // namespace gw
