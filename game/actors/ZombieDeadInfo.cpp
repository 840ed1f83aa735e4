/*
 * Joins an enemy to the running match at its start and settles a character's death when Dead is
 * called. The notice, the marker's removal and the match count apply to both sides; saved kills
 * and pickups are for enemies only. The body is removed last, after a delay.
 */
#include "game/actors/ZombieDeadInfo.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/data/Instantiate.h"
#include "game/core/CommonInfo.h"
#include "game/core/SavedKeys.h"
#include "game/hud/UIManager.h"
#include "game/match/RunningMatch.h"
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

void ZombieDeadInfo::Start() {
  // Companions stay out of the match's enemy count.
  if (isFrindly) return;
  if (RunningMatch* match = RunningMatch::Current()) match->CountEnemyIn();
}

void ZombieDeadInfo::Dead() {
  ShowKillNotice();
  if (!isFrindly) {
    // Every enemy death counts, whoever dealt the last blow.
    SavedKeys::Add(world(), SavedKeys::TotalKills, 1);
    DropPickup();
  }
  // The marker goes now although the body lies for removeBodyTime seconds, so the map does not
  // keep showing the dead.
  if (auto* marker = GetComponent<MinimapMarker>()) Destroy(marker);
  CountDeath();
  Destroy(&gameObject(), removeBodyTime);
}

void ZombieDeadInfo::ShowKillNotice() {
  UIManager* ui = UIManager::instance.Get();
  if (!ui) return;
  // The order settles mixed flags: a boss also marked isZombie is announced as a zombie. An enemy
  // without a flag gets no notice.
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
  // The upper bound is excluded, so three entries give an index from 0 to 2.
  int index = world().random().RangeInt(0, static_cast<int>(pickUps.size()));
  const TemplateRef& pickup = pickUps[static_cast<size_t>(index)];
  // An empty entry can be drawn too, and then nothing drops.
  if (pickup) Instantiate(world(), pickup, transform().position(), Quaternion::Identity());
}

// Without a running match nothing is counted.
void ZombieDeadInfo::CountDeath() {
  if (RunningMatch* match = RunningMatch::Current()) match->CountDeath(isFrindly);
}

}  // namespace gw
