/*
 * Runs a team-scene match from mode flags chosen once at creation. Awake copies the flags and
 * targets from the testing fields or from CommonInfo, and Start uses them to switch spawner
 * holders and move the player. From then on CountDeath drives everything: it lowers the shared
 * alive counters, then either counts the survival wave down or passes the death to a kill method
 * as a score for the opposite side. The win or loss goes to the current MatchHud, and without one
 * the counters still move but nothing is announced.
 */
#include "game/match/TDMManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/ui/Text.h"
#include "game/actors/NavigationPlacement.h"
#include "game/core/CommonInfo.h"
#include "game/core/Widgets.h"
#include "game/match/MatchHud.h"
#include "packages/fps/WeaponInventory.h"

namespace gw {
namespace {

using Widgets::SetActive;
using Widgets::SetText;

// Moves the position only; the view comes from PlayerRotation. With either reference empty the
// player stays where the scene put them.
void MovePlayer(World& world, const Ref<Transform>& player, const Ref<Transform>& to) {
  Transform* p = player.Get();
  Transform* start = to.Get();
  if (!p || !start) return;
  NavigationPlacement::CheckPlace(world, start->gameObject(), "TDMManager");
  p->SetPosition(start->position());
}

}  // namespace

// The strings repeat the members' spelling, odd ones included, so anything that looks a field or
// operation up by name depends on that exact spelling.
void TDMManager::Describe(Describer& d) {
  d.Field("isTesting", isTesting);
  d.Field("isCretureMode", isCretureMode);
  d.Field("freeForAll", freeForAll);
  d.Field("gunGame", gunGame);
  d.Field("teamDeathMatch", teamDeathMatch);
  d.Field("enemiesToKill", enemiesToKill);
  d.Field("survival", survival);
  d.Field("tdmPanel", tdmPanel);
  d.Field("enemiesSpawner", enemiesSpawner);
  d.Field("frindlyAISpawner", frindlyAISpawner);
  d.Field("tdmPointForPlayer", tdmPointForPlayer);
  d.Field("titleMatchText", titleMatchText);
  d.Field("targetText", targetText);
  d.Field("enemiesKillText", enemiesKillText);
  d.Field("frindlyKillText", frindlyKillText);
  d.Field("survivalEnemySpawner", survivalEnemySpawner);
  d.Field("survivalPointForPlayer", survivalPointForPlayer);
  d.Field("player", player);
  d.Field("weaponInventory", weaponInventory);
  d.Field("survivalMode", survivalMode);
  d.Field("enemiesToKillSurvial", enemiesToKillSurvial);
  d.Field("enemiesToKillTDM", enemiesToKillTDM);
  d.Field("cretureMode", cretureMode);
  d.Field("freeForAllMode", freeForAllMode);
  d.Field("gunGameMode", gunGameMode);
  d.Field("teamDeathMacthMode", teamDeathMacthMode);
  d.Field("frindlyKill", frindlyKill);
  d.Field("enemiesKill", enemiesKill);
  d.Operation("EnemyKill", &TDMManager::EnemyKill);
  d.Operation("FrindlyKill", &TDMManager::FrindlyKill);
  d.Operation("PlayerRotation", &TDMManager::PlayerRotation);
}

void TDMManager::Awake() {
  // A manager already held here keeps the place; a second one does not replace it.
  if (!instance) instance = this;
  Publish(*this, Precedence::TeamMatch);
  // Both scores are cleared before UpdateKills below, so the texts start at 0 and not at a saved
  // value.
  frindlyKill = 0;
  enemiesKill = 0;
  // Wave 3 needs three deaths. The wave is read from CommonInfo in testing too, as the testing
  // fields have no counterpart for it.
  enemiesToKillSurvial = CommonInfo::currentWave;
  UpdateKills();
  if (isTesting) {
    freeForAllMode = freeForAll;
    gunGameMode = gunGame;
    teamDeathMacthMode = teamDeathMatch;
    survivalMode = survival;
    enemiesToKillTDM = enemiesToKill;
    cretureMode = isCretureMode;
  } else {
    freeForAllMode = CommonInfo::freeForAllTDM;
    gunGameMode = CommonInfo::gunGameTDM;
    teamDeathMacthMode = CommonInfo::teamDeathMatchTDM;
    survivalMode = CommonInfo::suvivalTDM;
    enemiesToKillTDM = CommonInfo::enemiesToKillTDM;
    cretureMode = CommonInfo::isCretureModeTDM;
  }
}

// The first mode flag that is set decides; with none set the scene stays as it was saved.
void TDMManager::Start() {
  if (freeForAllMode) {
    SetUpKillTargetMode("FREE FOR ALL", false);
  } else if (gunGameMode) {
    SetUpKillTargetMode("GUN GAME", false);
  } else if (teamDeathMacthMode) {
    SetUpKillTargetMode("TEAM DEATH MATCH", true);
  } else if (survivalMode) {
    SetUpSurvival();
  }
}

// Shared by the three modes that play to a kill target. Both spawner holders and the panel are set
// explicitly, so their saved state in the scene does not matter; companions spawn only when asked
// for.
void TDMManager::SetUpKillTargetMode(const char* title, bool withCompanions) {
  SetText(titleMatchText, title);
  SetText(targetText, "Target :" + std::to_string(enemiesToKillTDM));
  // Only a team death match has an enemy score to show: companions die only there.
  if (Text* text = enemiesKillText.Get()) text->gameObject().SetActive(withCompanions);
  SetActive(tdmPanel, true);
  SetActive(survivalEnemySpawner, false);
  SetActive(enemiesSpawner, true);
  SetActive(frindlyAISpawner, withCompanions);
  MovePlayer(world(), player, tdmPointForPlayer);
}

// The counterpart of SetUpKillTargetMode: the score panel and both team spawners go off and the
// survival spawner takes over, with its own starting point.
void TDMManager::SetUpSurvival() {
  SetActive(tdmPanel, false);
  SetActive(survivalEnemySpawner, true);
  SetActive(enemiesSpawner, false);
  SetActive(frindlyAISpawner, false);
  MovePlayer(world(), player, survivalPointForPlayer);
}

void TDMManager::UpdateKills() {
  SetText(frindlyKillText, std::to_string(frindlyKill));
  SetText(enemiesKillText, std::to_string(enemiesKill));
}

// Decided on every kill at or above the target, not only the first.
void TDMManager::EnemyKill() {
  enemiesKill += 1;
  UpdateKills();
  if (enemiesKill >= enemiesToKillTDM)
    if (MatchHud* hud = MatchHud::Current()) hud->GameOver();
}

void TDMManager::FrindlyKill() {
  frindlyKill += 1;
  UpdateKills();
  // The gun changes before the target is checked, so the winning kill swaps it as well.
  if (gunGameMode) ChangeGun();
  if (frindlyKill >= enemiesToKillTDM)
    if (MatchHud* hud = MatchHud::Current()) hud->GameWin();
}

// An inventory of 15 slots or fewer has no slot to draw from: the gun in hand stays.
void TDMManager::ChangeGun() {
  // Without an inventory the kill still counts; only the swap is skipped.
  WeaponInventory* inventory = weaponInventory.Get();
  if (!inventory) return;
  int slots = inventory->slotCount();
  if (slots <= kFirstGunGameSlot) {
    if (!warnedFewSlots_)
      Log::Warning("TDMManager: gun game needs more than " + std::to_string(kFirstGunGameSlot) +
                   " weapon slots, the inventory has " + std::to_string(slots) +
                   "; the weapon stays as it is");
    // This method runs on every gun game kill, so the flag limits the warning to once per manager.
    warnedFewSlots_ = true;
    return;
  }
  // The check above guarantees that the range is not empty: at least 16 slots are present here,
  // and slot 15 can be drawn.
  inventory->SelectWeapon(world().random().RangeInt(kFirstGunGameSlot, slots));
}

// Relies on the survival flag set in Awake. An empty starting point yields the identity rotation.
Quaternion TDMManager::PlayerRotation() {
  Transform* start = (survivalMode ? survivalPointForPlayer : tdmPointForPlayer).Get();
  return start ? start->rotation() : Quaternion::Identity();
}

// The side that died is passed in, so the score goes to the other one: an enemy's death raises
// frindlyKill. With a target of 10, the tenth enemy death wins.
void TDMManager::CountDeath(bool friendly) {
  if (friendly) {
    CommonInfo::frindlyAlive -= 1;
  } else {
    CommonInfo::enemiesAliveForSpawner -= 1;
  }
  if (survivalMode) {
    // In survival a death on either side counts toward the wave. Later deaths take the count below
    // zero and announce the win again.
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
