// The screens of the in-match interface that stop and end a level: pause, the revive offer, game
// over, the win with its reward and level unlock, and leaving the level.
#include <limits>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Animator.h"
#include "engine/runtime/Services.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/core/CommonInfo.h"
#include "game/core/SavedKeys.h"
#include "game/core/SceneChange.h"
#include "game/core/SceneNames.h"
#include "game/hud/UIManager.h"
#include "game/match/TDMManager.h"
#include "packages/fps/PlayerController.h"

namespace gw {
namespace {

// What the revive grants: the player controller caps it at the maximum.
constexpr float kReviveHealth = 90;
// Between the end of a level and its screen, in game time.
constexpr float kEndScreenDelay = 2;

void SetText(const Ref<Text>& widget, const std::string& value) {
  if (Text* text = widget.Get()) text->SetText(value);
}

void SetActive(const Ref<GameObject>& object, bool value) {
  if (GameObject* o = object.Get()) o->SetActive(value);
}

int32_t RandomInclusive(int32_t min, int32_t max) {
  if (max <= min) return min;
  if (max == std::numeric_limits<int32_t>::max()) return RandomRange::Int(min, max);
  return RandomRange::Int(min, max + 1);
}

}  // namespace

void UIManager::StopTime() {
  Time::SetTimeScale(0);
}

void UIManager::ResumeTime() {
  Time::SetTimeScale(1);
}

void UIManager::PauseButtonClick() {
  if (AdManager* ads = AdManager::instance.Get()) ads->ShowGamePlayBanner();
  SetActive(pausedPanel, true);
  Time::SetTimeScale(0);
}

void UIManager::ResumeButtonClick() {
  if (AdManager* ads = AdManager::instance.Get()) ads->HideGamePlayBanner();
  SetActive(pausedPanel, false);
  Time::SetTimeScale(1);
}

void UIManager::GameOver() {
  StartRoutine(WaitThenGameOver(kEndScreenDelay));
}

Routine UIManager::WaitThenGameOver(float waitTime) {
  co_await Wait{waitTime};
  if (AdManager* ads = AdManager::instance.Get()) {
    ads->ShowInterstitial();
    ads->ShowGamePlayBanner();
  }
  SetActive(gameOverPanel, true);
  Time::SetTimeScale(0);
}

// Keeps no flag of its own: each call draws and pays a reward again.
void UIManager::GameWin() {
  if (AudioSource* s = audioSource.Get()) {
    s->clip = winSound;
    s->Play();
  }
  SetStats();
  StartRoutine(WaitThenGameWin(kEndScreenDelay));
}

Routine UIManager::WaitThenGameWin(float waitTime) {
  co_await Wait{waitTime};
  if (AdManager* ads = AdManager::instance.Get()) {
    ads->ShowInterstitial();
    ads->ShowGamePlayBanner();
  }
  SetActive(gameWinPanel, true);
  Time::SetTimeScale(0);
}

// The reward is drawn, shown and paid and the next level unlocked at once, before the screen shows.
void UIManager::SetStats() {
  int32_t level = RandomInclusive(minLevelReward, maxLevelReward);
  levelReward = level;
  int32_t kills = enemyKillReward;
  SetText(levelRewardText, "Level Reward : " + std::to_string(level));
  SetText(enemyKillRewardText, "Enemy killed Reward : " + std::to_string(kills));
  SetText(totalRewardText, "Total : " + std::to_string(level + kills));
  SetText(levelDoubleRewardText, "Level Reward : " + std::to_string(2 * level));
  SetText(enemyDoubleKillRewardText, "Enemy killed Reward : " + std::to_string(2 * kills));
  SetText(totalDoubleRewardText, "Total : " + std::to_string(2 * (level + kills)));
  GiveReward();
  AdManager* ads = AdManager::instance.Get();
  SetActive(claimButton, ads && ads->IsRewardReady());
  UpdateCoins();
  // Replaying an earlier level never lowers the progress.
  SavedKeys::RaiseLevelProgress(SceneManager::ActiveSceneName(), CommonInfo::mode,
                                CommonInfo::monster, CommonInfo::levelToUnlock);
}

void UIManager::GiveReward() {
  SavedKeys::Add(SavedKeys::Coins, levelReward + enemyKillReward);
  UpdateCoins();
}

// One attempt per win: the button stays hidden whether or not the video pays.
void UIManager::ClaimButtonClick() {
  AdManager* ads = AdManager::instance.Get();
  if (!ads) return;
  CommonInfo::gameState = GameState::ClaimReward;
  SetActive(claimButton, false);
  ads->ShowRwewardedAds();
}

// The offer stays open while the video plays.
void UIManager::ReviveButtonClick() {
  AdManager* ads = AdManager::instance.Get();
  if (!ads) return;
  CommonInfo::gameState = GameState::Revive;
  ads->ShowRwewardedAds();
}

void UIManager::ResetHealthRewarded() {
  SetActive(revivePanel, false);
  Time::SetTimeScale(1);
  if (PlayerController* p = player.Get()) p->Heal(kReviveHealth);
  SetPulse(false);
}

// Declining once ends every further offer in this level.
void UIManager::CloseRevivePanel() {
  closeRevivePanel = true;
  SetActive(revivePanel, false);
  Time::SetTimeScale(1);
}

// None of the loads sets the time scale: the next scene's interface sets it to 1 at creation.
void UIManager::LoadLevel(std::string sceneName) {
  if (AdManager* ads = AdManager::instance.Get()) {
    ads->HideGamePlayBanner();
    ads->ShowLoadingBanners();
  }
  CommonInfo::Reset();
  SceneChange::ShowLoadingAndLoad(loadingPanel.Get(), sceneName);
}

void UIManager::LoadLevel(int sceneIndex) {
  CommonInfo::Reset();
  SceneChange::ShowLoadingAndLoad(loadingPanel.Get(), sceneIndex);
}

void UIManager::RestartButtonClick() {
  LoadLevel(SceneManager::ActiveSceneBuildIndex());
}

void UIManager::HomeButtonClick(std::string homeSceneName) {
  LoadLevel(homeSceneName);
}

// The same scene loads again and its match manager sets up the next level (or wave).
void UIManager::NextButtonClick() {
  TDMManager* team = TDMManager::instance.Get();
  if (!team) {
    CommonInfo::levelToLoad += 1;
    CommonInfo::levelToUnlock += 1;
    RestartButtonClick();
  } else if (team->survivalMode) {
    CommonInfo::currentWave += 1;
    RestartButtonClick();
  } else {
    LoadLevel(std::string(SceneNames::kMainMenu));
  }
}

}  // namespace gw
