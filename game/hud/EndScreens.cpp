#include "game/hud/EndScreens.h"

#include <limits>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Saturating.h"
#include "engine/core/World.h"
#include "engine/scene/Animator.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/core/CommonInfo.h"
#include "game/core/SavedKeys.h"
#include "game/core/SceneChange.h"
#include "game/core/SceneNames.h"
#include "game/core/Widgets.h"
#include "game/hud/UIManager.h"
#include "game/match/RunningMatch.h"
#include "packages/fps/PlayerController.h"

namespace gw {
namespace {

// What the revive grants: the player controller caps it at the maximum.
constexpr float kReviveHealth = 90;
// Between the end of a level and its screen, in game time.
constexpr float kEndScreenDelay = 2;

using Widgets::SetActive;
using Widgets::SetText;

int32_t RandomInclusive(World& world, int32_t min, int32_t max) {
  if (max <= min) return min;
  if (max == std::numeric_limits<int32_t>::max()) return world.random().RangeInt(min, max);
  return world.random().RangeInt(min, max + 1);
}

}  // namespace

void EndScreens::StopTime() {
  ui_.world().clock().SetTimeScale(0);
}

void EndScreens::ResumeTime() {
  if (ended_) return;
  ui_.world().clock().SetTimeScale(1);
}

void EndScreens::PauseButtonClick() {
  if (ended_) return;
  if (AdManager* ads = AdManager::instance.Get()) ads->ShowGamePlayBanner();
  SetActive(ui_.pausedPanel, true);
  ui_.world().clock().SetTimeScale(0);
}

void EndScreens::ResumeButtonClick() {
  if (ended_) return;
  if (AdManager* ads = AdManager::instance.Get()) ads->HideGamePlayBanner();
  SetActive(ui_.pausedPanel, false);
  ui_.world().clock().SetTimeScale(1);
}

void EndScreens::GameOver() {
  ui_.StartRoutine(WaitThenShow(kEndScreenDelay, &UIManager::gameOverPanel));
}

// Keeps no flag of its own: each call draws and pays a reward again.
void EndScreens::GameWin() {
  if (AudioSource* s = ui_.audioSource.Get()) {
    s->clip = ui_.winSound;
    s->Play();
  }
  SetStats();
  ui_.StartRoutine(WaitThenShow(kEndScreenDelay, &UIManager::gameWinPanel));
}

Routine EndScreens::WaitThenShow(float waitTime, Ref<GameObject> UIManager::*panel) {
  co_await Wait{waitTime};
  // The first end screen stays: a countdown that runs out behind the win does not lose it.
  if (ended_) co_return;
  ended_ = true;
  if (AdManager* ads = AdManager::instance.Get()) {
    ads->ShowInterstitial();
    ads->ShowGamePlayBanner();
  }
  SetActive(ui_.*panel, true);
  ui_.world().clock().SetTimeScale(0);
}

// The reward is drawn, shown and paid and the next level unlocked at once, before the screen shows.
void EndScreens::SetStats() {
  int32_t level = RandomInclusive(ui_.world(), ui_.minLevelReward, ui_.maxLevelReward);
  ui_.levelReward = level;
  // Wide enough that the doubled lines of any two 32-bit rewards are written as they are.
  int64_t L = level, E = ui_.enemyKillReward;
  SetText(ui_.levelRewardText, "Level Reward : " + std::to_string(L));
  SetText(ui_.enemyKillRewardText, "Enemy killed Reward : " + std::to_string(E));
  SetText(ui_.totalRewardText, "Total : " + std::to_string(L + E));
  SetText(ui_.levelDoubleRewardText, "Level Reward : " + std::to_string(2 * L));
  SetText(ui_.enemyDoubleKillRewardText, "Enemy killed Reward : " + std::to_string(2 * E));
  SetText(ui_.totalDoubleRewardText, "Total : " + std::to_string(2 * (L + E)));
  GiveReward();
  AdManager* ads = AdManager::instance.Get();
  SetActive(ui_.claimButton, ads && ads->IsRewardReady());
  ui_.UpdateCoins();
  // Replaying an earlier level never lowers the progress.
  SavedKeys::RaiseLevelProgress(ui_.world(), ui_.world().activeScene().name(), CommonInfo::mode,
                                CommonInfo::monster, CommonInfo::levelToUnlock);
}

void EndScreens::GiveReward() {
  SavedKeys::Add(ui_.world(), SavedKeys::Coins,
                 SaturatingAdd(ui_.levelReward, ui_.enemyKillReward));
  ui_.UpdateCoins();
}

// One attempt per win: the button stays hidden whether or not the video pays.
void EndScreens::ClaimButtonClick() {
  AdManager* ads = AdManager::instance.Get();
  if (!ads) return;
  CommonInfo::gameState = GameState::ClaimReward;
  SetActive(ui_.claimButton, false);
  ads->ShowRwewardedAds();
}

// The offer stays open while the video plays.
void EndScreens::ReviveButtonClick() {
  AdManager* ads = AdManager::instance.Get();
  if (!ads) return;
  CommonInfo::gameState = GameState::Revive;
  ads->ShowRwewardedAds();
}

void EndScreens::ResetHealthRewarded() {
  SetActive(ui_.revivePanel, false);
  ui_.world().clock().SetTimeScale(1);
  if (PlayerController* p = ui_.player.Get()) p->Heal(kReviveHealth);
  ui_.SetPulse(false);
}

// Declining once ends every further offer in this level.
void EndScreens::CloseRevivePanel() {
  if (ended_) return;
  ui_.closeRevivePanel = true;
  SetActive(ui_.revivePanel, false);
  ui_.world().clock().SetTimeScale(1);
}

// None of the loads sets the time scale: the next scene's interface sets it to 1 at creation.
void EndScreens::LoadLevel(std::string sceneName) {
  if (AdManager* ads = AdManager::instance.Get()) {
    ads->HideGamePlayBanner();
    ads->ShowLoadingBanners();
  }
  CommonInfo::Reset();
  SceneChange::ShowLoadingAndLoad(ui_.world(), ui_.loadingPanel.Get(), sceneName);
}

void EndScreens::LoadLevel(int sceneIndex) {
  CommonInfo::Reset();
  SceneChange::ShowLoadingAndLoad(ui_.world(), ui_.loadingPanel.Get(), sceneIndex);
}

void EndScreens::RestartButtonClick() {
  LoadLevel(ui_.world().activeScene().buildIndex());
}

void EndScreens::HomeButtonClick(std::string homeSceneName) {
  LoadLevel(homeSceneName);
}

// The same scene loads again and its match manager sets up the next level (or wave). Without a
// running match the next level is loaded as in a quick match.
void EndScreens::NextButtonClick() {
  RunningMatch* match = RunningMatch::Current();
  switch (match ? match->NextAfterWin() : RunningMatch::AfterWin::NextLevel) {
    case RunningMatch::AfterWin::NextLevel:
      CommonInfo::levelToLoad = SaturatingAdd(CommonInfo::levelToLoad, 1);
      CommonInfo::levelToUnlock = SaturatingAdd(CommonInfo::levelToUnlock, 1);
      RestartButtonClick();
      break;
    case RunningMatch::AfterWin::NextWave:
      CommonInfo::currentWave = SaturatingAdd(CommonInfo::currentWave, 1);
      RestartButtonClick();
      break;
    case RunningMatch::AfterWin::MainMenu:
      LoadLevel(std::string(SceneNames::kMainMenu));
      break;
  }
}

}  // namespace gw
