#include "game/match/TDMManager.h"

#include "game/core/CommonInfo.h"
#include "game/match/MatchHud.h"

namespace gw {

void TDMManager::Awake() {
  if (!instance) instance = this;
  Publish(*this, Precedence::TeamMatch);
}

void TDMManager::CountDeath(bool friendly) {
  if (friendly) {
    CommonInfo::frindlyAlive -= 1;
  } else {
    CommonInfo::enemiesAliveForSpawner -= 1;
  }
  if (survivalMode) {
    enemiesToKillSurvial -= 1;
    if (enemiesToKillSurvial <= 0)
      if (MatchHud* hud = MatchHud::Current()) hud->GameWin();
  } else if (friendly) {
    EnemyKill();
  } else {
    FrindlyKill();
  }
}

}  // namespace gw
