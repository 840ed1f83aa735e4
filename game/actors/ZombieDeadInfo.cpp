#include "game/actors/ZombieDeadInfo.h"

#include "engine/runtime/Services.h"
#include "engine/core/Transform.h"
#include "engine/data/Describer.h"
#include "engine/data/Instantiate.h"
#include "game/core/CommonInfo.h"
#include "game/core/SavedKeys.h"
#include "game/hud/UIManager.h"
#include "game/match/GameManagerForQuickMatch.h"
#include "game/match/StoryManager.h"
#include "game/match/TDMManager.h"
#include "packages/minimap/MinimapMarker.h"

namespace gw {

void ZombieDeadInfo::Describe(Describer& d) {
  d.Field("removeBodyTime", removeBodyTime);
  d.Field("isFrindly", isFrindly);
  d.Field("isCreture", isCreture);
  d.Field("isBoss", isBoss);
  d.Field("isZombie", isZombie);
  d.Field("pickUps", pickUps);
  d.Operation("Dead", &ZombieDeadInfo::Dead);
}

// Team matches count nothing here: their spawners count at spawn time.
void ZombieDeadInfo::Start() {
  if (isFrindly) return;
  if (StoryManager* story = StoryManager::instacne.Get()) {
    story->enemies += 1;
  } else if (GameManagerForQuickMatch* quick = GameManagerForQuickMatch::instance.Get()) {
    quick->enemeis += 1;
  }
}

void ZombieDeadInfo::Dead() {
  ShowKillNotice();
  if (!isFrindly) {
    // Every enemy death counts, whoever dealt the last blow.
    SavedKeys::Add(SavedKeys::TotalKills, 1);
    DropPickup();
  }
  if (auto* marker = GetComponent<MinimapMarker>()) Engine::Current()->Destroy(marker);
  CountDeath();
  Destroy(&gameObject(), removeBodyTime);
}

void ZombieDeadInfo::ShowKillNotice() {
  UIManager* ui = UIManager::instance.Get();
  if (!ui) return;
  if (isFrindly) {
    ui->SetEnemyKill("Monster kill");  // the enemy side scored
  } else if (isZombie) {
    ui->SetFrindlyKill("Zombie");
  } else if (isCreture) {
    ui->SetFrindlyKill("Creture");
  } else if (isBoss) {
    ui->SetFrindlyKill("Boss");
  }
}

// An enemy without pickups drops nothing; its death is counted all the same.
void ZombieDeadInfo::DropPickup() {
  if (pickUps.empty()) return;
  int index = RandomRange::Int(0, static_cast<int>(pickUps.size()));
  const TemplateRef& pickup = pickUps[static_cast<size_t>(index)];
  if (pickup) Instantiate(world(), pickup, transform().position(), Quaternion::Identity());
}

// The win checks run on every death, a companion's included: nothing remembers that the level was
// already won.
void ZombieDeadInfo::CountDeath() {
  if (StoryManager* story = StoryManager::instacne.Get()) {
    if (isFrindly) {
      CommonInfo::frindlyAlive -= 1;
    } else {
      story->enemies -= 1;
    }
    if (story->enemies <= 0 && CommonInfo::killEnemiesToWin)
      if (UIManager* ui = UIManager::instance.Get()) ui->GameWin();
  } else if (GameManagerForQuickMatch* quick = GameManagerForQuickMatch::instance.Get()) {
    if (isFrindly) {
      CommonInfo::frindlyAlive -= 1;
    } else {
      quick->enemeis -= 1;
    }
    if (quick->enemeis <= 0 && quick->KillAllEnemiesThenWinLevel())
      if (UIManager* ui = UIManager::instance.Get()) ui->GameWin();
  } else if (TDMManager* team = TDMManager::instance.Get()) {
    if (team->survivalMode) {
      if (isFrindly) {
        CommonInfo::frindlyAlive -= 1;
      } else {
        CommonInfo::enemiesAliveForSpawner -= 1;
      }
      team->enemiesToKillSurvial -= 1;
      if (team->enemiesToKillSurvial <= 0)
        if (UIManager* ui = UIManager::instance.Get()) ui->GameWin();
    } else if (isFrindly) {
      CommonInfo::frindlyAlive -= 1;
      team->EnemyKill();
    } else {
      CommonInfo::enemiesAliveForSpawner -= 1;
      team->FrindlyKill();
    }
  }
}

}  // namespace gw
