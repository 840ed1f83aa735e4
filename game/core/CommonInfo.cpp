/*
 * Resets the shared match state at two depths and lists it by name for the console. A new static
 * field needs its own line in ClearForNewProcess and in DescribeStatics, since neither finds
 * fields by itself.
 */
#include "game/core/CommonInfo.h"

#include "engine/data/Describer.h"

namespace gw {

void CommonInfo::Reset() {
  frindlyAlive = 0;
  enemiesAliveForSpawner = 0;
  bombsToDiffuse = 0;
}

void CommonInfo::ClearForNewProcess() {
  levelToLoad = levelToUnlock = 0;
  mode.clear();
  monster.clear();
  canGoWithExtraPlayer = autoShoot = false;
  bombsToDiffuse = frindlyAlive = enemiesAliveForSpawner = 0;
  killEnemiesToWin = false;
  freeForAllTDM = gunGameTDM = teamDeathMatchTDM = suvivalTDM = isCretureModeTDM = false;
  enemiesToKillTDM = currentWave = 0;
  // Makes the table absent rather than empty, the state before the main menu has first opened.
  weapons.reset();
  // Value 0 is UnlockWeapon, not Nothing, so a reward granted before any kind is chosen takes the
  // weapon branch of AdManager::SetReward.
  gameState = GameState{0};
}

void CommonInfo::DescribeStatics(Describer& d) {
  d.Field("levelToLoad", levelToLoad);
  d.Field("levelToUnlock", levelToUnlock);
  d.Field("mode", mode);
  d.Field("monster", monster);
  d.Field("canGoWithExtraPlayer", canGoWithExtraPlayer);
  d.Field("autoShoot", autoShoot);
  d.Field("bombsToDiffuse", bombsToDiffuse);
  d.Field("frindlyAlive", frindlyAlive);
  d.Field("enemiesAliveForSpawner", enemiesAliveForSpawner);
  d.Field("killEnemiesToWin", killEnemiesToWin);
  d.Field("freeForAllTDM", freeForAllTDM);
  d.Field("gunGameTDM", gunGameTDM);
  d.Field("teamDeathMatchTDM", teamDeathMatchTDM);
  d.Field("suvivalTDM", suvivalTDM);
  d.Field("isCretureModeTDM", isCretureModeTDM);
  d.Field("enemiesToKillTDM", enemiesToKillTDM);
  d.Field("currentWave", currentWave);
  d.Field("weapons", weapons);
  d.Field("gameState", gameState);
  d.Operation("Reset", &CommonInfo::Reset);
}

}  // namespace gw
