/*
 * Runs the heads-up display of a level: it copies health, ammunition, counts and coins into the
 * scene's widgets, shows timed kill notices and plays random level sounds. Awake registers the
 * shared `instance` and restarts the clock; Start then puts the panels into their opening state
 * and fills the display from the stored values. Medkit, grenade and coin numbers are read from
 * SavedKeys at each refresh, so a caller must write the new value before asking for the update.
 * The end screens and the weapon panel are handled by helper objects that work on this component.
 */
#include "game/hud/UIManager.h"

#include "game/hud/HudFeedback.h"

#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/scene/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ads/AdManager.h"
#include "game/core/CommonInfo.h"
#include "game/core/SavedKeys.h"
#include "game/core/Widgets.h"
#include "game/match/RunningMatch.h"
#include "packages/fps/PlayerController.h"
#include "packages/fps/WeaponInventory.h"

namespace gw {
namespace {

// Health shows in general number format: no fixed decimals, at most seven significant digits.
std::string GeneralNumber(float value) {
  // The longest results, such as "-1.234567e+38", fit easily. A health of 100 gives "100" and
  // 33.333332 gives "33.33333".
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  return buffer;
}

using Widgets::SetActive;
using Widgets::SetText;

// Names the type of one overload: UIManagerOp<void, int> is a member function taking an int and
// returning nothing. The casts in Describe need it, because the bare address of an overloaded
// method does not say which one is meant.
template <class R, class... A>
using UIManagerOp = R (UIManager::*)(A...);

}  // namespace

void UIManager::Describe(Describer& d) {
  d.Field("audioClips", audioClips);
  d.Field("currentClip", currentClip);
  d.Field("winSound", winSound);
  d.Field("source", source);
  d.Field("minWaitBetweenPlays", minWaitBetweenPlays);
  d.Field("maxWaitBetweenPlays", maxWaitBetweenPlays);
  d.Field("waitTimeCountdown", waitTimeCountdown);
  d.Field("revivePanel", revivePanel);
  d.Field("timerPanel", timerPanel);
  d.Field("timerText", timerText);
  d.Field("loadingPanel", loadingPanel);
  d.Field("pausedPanel", pausedPanel);
  d.Field("gameOverPanel", gameOverPanel);
  d.Field("gameWinPanel", gameWinPanel);
  d.Field("coinsTexts", coinsTexts);
  d.Field("autoShootToggle", autoShootToggle);
  d.Field("grenadePanel", grenadePanel);
  d.Field("filledImage", filledImage);
  d.Field("bombTimerText", bombTimerText);
  d.Field("doneMsgPanel", doneMsgPanel);
  d.Field("bombTick", bombTick);
  d.Field("doneSFX", doneSFX);
  d.Field("currentBomb", currentBomb);
  d.Field("unlockWeaponButton", unlockWeaponButton);
  d.Field("unlockWeaponParent", unlockWeaponParent);
  d.Field("weaponPanel", weaponPanel);
  d.Field("weaponIcon", weaponIcon);
  d.Field("currentMagText", currentMagText);
  d.Field("weaponButtons", weaponButtons);
  d.Field("healthSlider", healthSlider);
  d.Field("healthText", healthText);
  d.Field("healthAnimator", healthAnimator);
  d.Field("medkitsCountText", medkitsCountText);
  d.Field("grenadeCountText", grenadeCountText);
  d.Field("player", player);
  d.Field("weaponInventory", weaponInventory);
  d.Field("activeTimeKillEffect", activeTimeKillEffect);
  d.Field("frindlyKillPanel", frindlyKillPanel);
  d.Field("enemyKillPanel", enemyKillPanel);
  d.Field("playerNameText", playerNameText);
  d.Field("zombieOrCretureText", zombieOrCretureText);
  d.Field("zombieOrCretureEnemyText", zombieOrCretureEnemyText);
  d.Field("minLevelReward", minLevelReward);
  d.Field("maxLevelReward", maxLevelReward);
  d.Field("levelRewardText", levelRewardText);
  d.Field("enemyKillRewardText", enemyKillRewardText);
  d.Field("totalRewardText", totalRewardText);
  d.Field("levelDoubleRewardText", levelDoubleRewardText);
  d.Field("enemyDoubleKillRewardText", enemyDoubleKillRewardText);
  d.Field("totalDoubleRewardText", totalDoubleRewardText);
  d.Field("claimButton", claimButton);
  d.Field("enemyKillReward", enemyKillReward);
  d.Field("audioSource", audioSource);
  d.Field("canAutoShoot", canAutoShoot);
  d.Field("closeRevivePanel", closeRevivePanel);
  d.Field("levelReward", levelReward);
  d.Field("currentTimer", currentTimer);

  d.Operation("SetHealthValues", &UIManager::SetHealthValues);
  d.Operation("SetWeaponAmmoText", &UIManager::SetWeaponAmmoText);
  d.Operation("HideWepaonIcon", &UIManager::HideWepaonIcon);
  d.Operation("SetWeaponInfo", static_cast<UIManagerOp<void>>(&UIManager::SetWeaponInfo));
  d.Operation("SetWeaponInfo", static_cast<UIManagerOp<void, int>>(&UIManager::SetWeaponInfo));
  d.Operation("GetWeapon",
              static_cast<UIManagerOp<std::optional<WeaponInfo>>>(&UIManager::GetWeapon));
  d.Operation("GetWeapon",
              static_cast<UIManagerOp<std::optional<WeaponInfo>, int>>(&UIManager::GetWeapon));
  d.Operation("UpdateCoins", &UIManager::UpdateCoins);
  d.Operation("UpdateGrenadeAndMedkitsCount", &UIManager::UpdateGrenadeAndMedkitsCount);
  d.Operation("GiveHealth", &UIManager::GiveHealth);
  d.Operation("SetFrindlyKill", &UIManager::SetFrindlyKill);
  d.Operation("SetEnemyKill", &UIManager::SetEnemyKill);
  d.Operation("AutoShoot", &UIManager::AutoShoot);
  d.Operation("SetAutoShoot", &UIManager::SetAutoShoot);
  d.Operation("SkipButtonClick", &UIManager::SkipButtonClick);
  d.Operation("ProcessWeapons", &UIManager::ProcessWeapons);
  d.Operation("ChangeWeaponButtonClick", &UIManager::ChangeWeaponButtonClick);
  d.Operation("CloseChangeWeaponButtonClick", &UIManager::CloseChangeWeaponButtonClick);
  d.Operation("TimerLevelText", &UIManager::TimerLevelText);
  d.Operation("StartBombDiffuseTimer", &UIManager::StartBombDiffuseTimer);
  d.Operation("StopBombTimer", &UIManager::StopBombTimer);
  d.Operation("UpdateBombInfo", &UIManager::UpdateBombInfo);

  d.Operation("StopTime", &UIManager::StopTime);
  d.Operation("ResumeTime", &UIManager::ResumeTime);
  d.Operation("PauseButtonClick", &UIManager::PauseButtonClick);
  d.Operation("ResumeButtonClick", &UIManager::ResumeButtonClick);
  d.Operation("GameOver", &UIManager::GameOver);
  d.Operation("GameWin", &UIManager::GameWin);
  d.Operation("SetStats", &UIManager::SetStats);
  d.Operation("GiveReward", &UIManager::GiveReward);
  d.Operation("ClaimButtonClick", &UIManager::ClaimButtonClick);
  d.Operation("ReviveButtonClick", &UIManager::ReviveButtonClick);
  d.Operation("CloseRevivePanel", &UIManager::CloseRevivePanel);
  d.Operation("ResetHealthRewarded", &UIManager::ResetHealthRewarded);
  // The build index first: a number given to the console would otherwise be read as a name.
  d.Operation("LoadLevel", static_cast<UIManagerOp<void, int>>(&UIManager::LoadLevel));
  d.Operation("LoadLevel", static_cast<UIManagerOp<void, std::string>>(&UIManager::LoadLevel));
  d.Operation("RestartButtonClick", &UIManager::RestartButtonClick);
  d.Operation("HomeButtonClick", &UIManager::HomeButtonClick);
  d.Operation("NextButtonClick", &UIManager::NextButtonClick);
}

void UIManager::Awake() {
  // An instance that is already registered stays; a second UIManager does not replace it.
  if (!instance) instance = this;
  // The feedback sits with the heads-up display (the magazine count's parent), so that it hides
  // with it.
  Text* mag = currentMagText.Get();
  // Without a magazine text, or when that text has no parent, the feedback goes under this object
  // instead.
  Transform* hud = mag ? mag->transform().parent() : nullptr;
  AddHudFeedback(world(), hud ? hud->gameObject() : gameObject());
  enemyKillReward = 0;
  audioSource = GetComponent<AudioSource>();
  // A level loaded from a paused or finished screen must run.
  world().clock().SetTimeScale(1);
}

void UIManager::Start() {
  if (AdManager* ads = AdManager::instance.Get()) {
    ads->HideGamePlayBanner();
    ads->HideLoadingBanners();
    ads->HideMenuBanner();
    ads->CheckForADS();
  }
  // Emptied before ProcessWeapons runs further down, so that entries from the scene data do not
  // remain in the list.
  weaponButtons.clear();
  SetActive(revivePanel, false);
  // The revive offer may appear again in a newly started level, even if it was declined in the
  // last one.
  closeRevivePanel = false;
  world().service<AudioSystem>().masterVolume = SavedKeys::Read(world(), SavedKeys::Volume);
  // Called without an index, this shows the picture of the weapon stored as current.
  SetWeaponInfo();
  SetActive(loadingPanel, false);
  SetActive(pausedPanel, false);
  SetActive(gameOverPanel, false);
  SetActive(gameWinPanel, false);
  // Showing the setting is not changing it: the stored "autoShoot" stays as the player left it.
  if (Toggle* toggle = autoShootToggle.Get()) toggle->SetIsOnWithoutNotify(CommonInfo::autoShoot);
  if (RunningMatch* match = RunningMatch::Current(); match && match->PlaysIntro()) {
    // Auto-shooting stays off through the intro until SetAutoShoot.
    canAutoShoot = CommonInfo::autoShoot;
    // The order matters: the toggle has already been given the player's real setting and
    // `canAutoShoot` holds a copy of it. Clearing the flag any earlier would show the toggle as
    // off and lose the setting.
    CommonInfo::autoShoot = false;
  }
  UpdateCoins();
  UpdateGrenadeAndMedkitsCount();
  ProcessWeapons();
  source = GetComponent<AudioSource>();
}

// Random level sounds: the pause after a clip is counted from its end, in game time.
void UIManager::Update() {
  // While a clip plays the method stops here, so the countdown below does not move until the clip
  // has ended.
  AudioSource* s = source.Get();
  if (!s || s->isPlaying()) return;
  // The countdown starts at -1 by default, so the first clip plays at once. After that, a drawn
  // pause of 3 s counts down from the end of the clip, and the next clip starts in the frame after
  // the value has dropped below zero.
  if (waitTimeCountdown < 0) {
    if (audioClips.empty()) return;
    // The index is used unchecked, so this relies on RangeInt leaving out its upper bound: with 4
    // clips the valid results are 0 to 3.
    int index = world().random().RangeInt(0, static_cast<int>(audioClips.size()));
    currentClip = audioClips[static_cast<size_t>(index)];
    s->clip = currentClip;
    s->Play();
    waitTimeCountdown = world().random().RangeFloat(minWaitBetweenPlays, maxWaitBetweenPlays);
  } else {
    waitTimeCountdown -= world().clock().deltaTime();
  }
}

void UIManager::SetHealthValues(float health) {
  if (Slider* slider = healthSlider.Get()) slider->SetValue(health);
  SetText(healthText, GeneralNumber(health));
  // The pulse is only switched on here, at 30 or below. A higher value leaves it as it was;
  // GiveHealth is what switches it off.
  if (health <= 30) SetPulse(true);
  if (AdManager* ads = AdManager::instance.Get()) {
    bool videoReady = ads->IsRewardReady();
    // The offer needs a health of 10 or less, a rewarded video that is ready, and a player who has
    // not declined it in this level. Without an ad manager it is not made at all.
    if (health <= 10 && videoReady && !closeRevivePanel) {
      SetActive(revivePanel, true);
      // Time stops while the offer is up, so the fight does not go on behind the panel.
      world().clock().SetTimeScale(0);
    }
  }
}

void UIManager::GiveHealth(float amt) {
  // Every check comes before the medkit is taken from the store, so a refused use costs nothing.
  if (SavedKeys::Read(world(), SavedKeys::Medkits) < 1) return;
  PlayerController* p = player.Get();
  if (!p || p->health >= p->maxHealth) return;
  // A medkit brings no dead player back, and none is spent once the level has ended.
  if (p->isDead() || screens_.ended()) return;
  // This must come before SetHealthValues, which turns the pulse on again if the player is still
  // low: from 10 health, a medkit worth 15 gives 25, and the display goes on pulsing.
  SetPulse(false);
  SavedKeys::Add(world(), SavedKeys::Medkits, -1);
  UpdateGrenadeAndMedkitsCount();
  // A medkit is not capped at the maximum: the designer's amount is added as it is.
  p->health += amt;
  // The display is passed the new health explicitly, since changing the player's field does not
  // itself redraw the slider or the text.
  SetHealthValues(p->health);
}

std::optional<WeaponInfo> UIManager::GetWeapon() {
  return GetWeapon(SavedKeys::Read(world(), SavedKeys::CurrentWeapon));
}

std::optional<WeaponInfo> UIManager::GetWeapon(int weaponIndex) {
  // The weapon table may not be set; callers then get the same empty result as for an unknown
  // index.
  if (!CommonInfo::weapons) return std::nullopt;
  // The search compares `gameplayIndex`, not the position in the table, so the table can be
  // reordered freely as long as these indices stay unique. With duplicates the first entry wins.
  // The caller receives a copy.
  for (const WeaponInfo& weapon : *CommonInfo::weapons)
    if (weapon.gameplayIndex == weaponIndex) return weapon;
  return std::nullopt;
}

void UIManager::SetWeaponInfo() {
  ShowWeaponPicture(GetWeapon());
}

void UIManager::SetWeaponInfo(int currentWeapon) {
  ShowWeaponPicture(GetWeapon(currentWeapon));
}

// A lookup that finds nothing keeps the previous picture, visible.
void UIManager::ShowWeaponPicture(const std::optional<WeaponInfo>& weapon) {
  Image* icon = weaponIcon.Get();
  if (!icon) return;
  // Undoes an earlier HideWepaonIcon, which switches the whole icon object off.
  icon->gameObject().SetActive(true);
  if (weapon) icon->SetSprite(weapon->weaponImage);
}

void UIManager::HideWepaonIcon() {
  if (Image* icon = weaponIcon.Get()) icon->gameObject().SetActive(false);
  // The count is blanked rather than deactivated, so the next SetWeaponAmmoText is enough to bring
  // it back.
  SetText(currentMagText, "");
}

void UIManager::SetWeaponAmmoText(int ammo) {
  SetText(currentMagText, std::to_string(ammo));
}

void UIManager::UpdateCoins() {
  Widgets::SetTexts(coinsTexts, std::to_string(SavedKeys::Read(world(), SavedKeys::Coins)));
}

void UIManager::UpdateGrenadeAndMedkitsCount() {
  SetText(grenadeCountText, std::to_string(SavedKeys::Read(world(), SavedKeys::Grenades)));
  SetText(medkitsCountText, std::to_string(SavedKeys::Read(world(), SavedKeys::Medkits)));
}

// A new kill while the notice is up rewrites it and restarts its full display time.
void UIManager::SetFrindlyKill(std::string zombieOrCreture) {
  // Without this, the earlier routine would hide the new notice too soon. With a display time of
  // 0.5 s and a second kill after 0.3 s, the panel would close at 0.5 s; restarted, it stays until
  // 0.8 s.
  StopRoutine(killEffectRoutineFrindly);
  SetText(playerNameText, SavedKeys::Read(world(), SavedKeys::PlayerName) + " kill");
  SetText(zombieOrCretureText, zombieOrCreture);
  SetActive(frindlyKillPanel, true);
  killEffectRoutineFrindly = StartRoutine(WaitThenHideFrindlyKill());
}

// Works like SetFrindlyKill but with its own panel and routine handle, so both notices can be up
// at once without cutting each other short.
void UIManager::SetEnemyKill(std::string zombieOrCreture) {
  Log::Info("Enemy Kill");
  StopRoutine(killEffectRoutineEnemy);
  SetText(zombieOrCretureEnemyText, zombieOrCreture);
  SetActive(enemyKillPanel, true);
  killEffectRoutineEnemy = StartRoutine(WaitThenHideEnemyKill());
}

Routine UIManager::WaitThenHideFrindlyKill() {
  co_await Wait{activeTimeKillEffect};
  SetActive(frindlyKillPanel, false);
}

Routine UIManager::WaitThenHideEnemyKill() {
  // A newer notice stops this routine during the wait, so the line below is reached only by the
  // latest one.
  co_await Wait{activeTimeKillEffect};
  SetActive(enemyKillPanel, false);
}

void UIManager::AutoShoot(bool value) {
  // The stored value lasts beyond this level, while the CommonInfo flag holds the setting in use
  // now; both are written so that they agree.
  SavedKeys::Write(world(), SavedKeys::AutoShoot, value ? 1 : 0);
  CommonInfo::autoShoot = value;
}

void UIManager::SetAutoShoot() {
  // Gives back the setting that Start put aside for the intro. Start fills `canAutoShoot` only
  // when the match plays an intro; without one, this call applies whatever the field holds, which
  // is false by default.
  CommonInfo::autoShoot = canAutoShoot;
}

void UIManager::SkipButtonClick() {
  // With no running match the button does nothing.
  if (RunningMatch* match = RunningMatch::Current()) match->SkipIntro();
}

void UIManager::ShowTimerPanel() {
  SetActive(timerPanel, true);
}

void UIManager::TimerLevelText(std::string v) {
  // Changes the text alone; the panel around it is made visible by ShowTimerPanel.
  SetText(timerText, v);
}

void UIManager::SetPulse(bool value) {
  // The spelling has to match the animator's parameter, so it cannot be changed here alone.
  if (Animator* animator = healthAnimator.Get()) animator->SetBool("Pluse", value);
}

}  // namespace gw
