#include "engine/core/Log.h"
#include "game/ads/AdManager.h"
#include "game/core/CommonInfo.h"
#include "game/core/SavedKeys.h"
#include "game/hud/UIManager.h"
#include "game/menus/MainMenuManager.h"

namespace gw {

void AdManager::CreateRewardeAd() {
  rewardedAd = services_->adUnit->CreateRewardedAd(rewardedID);
  rewardedAd->OnAdClosed.Subscribe(
      [post = MainThread()] { post([](AdManager& m) { m.RewardedAd_OnAdClosed(); }); });
  rewardedAd->OnUserEarnedReward.Subscribe([post = MainThread()](AdReward reward) {
    post([reward](AdManager& m) { m.RewardedAd_OnUserEarnedReward(reward); });
  });
  request = services_->adUnit->BuildRequest();
  rewardedAd->LoadAd(request);
  request = services_->adUnit->BuildRequest();
  LoadRewardedInterstitial();
}

// With the request in `request`: every caller has built or chosen it.
void AdManager::LoadRewardedInterstitial() {
  services_->adUnit->LoadRewardedInterstitial(
      rewardedIntertitialID, request,
      [post = MainThread()](std::shared_ptr<RewardedInterstitialAd> ad,
                            std::optional<AdError> error) {
        post([ad, error](AdManager& m) { m.AdLoadCallback(ad, error); });
      });
}

void AdManager::AdLoadCallback(std::shared_ptr<RewardedInterstitialAd> ad,
                               std::optional<AdError> error) {
  if (error || !ad) return;
  rewardedInterstitialAd = ad;
  // A held ad that was shown and closed without a reward, failed to show or expired is spent:
  // kept, it would be offered again and again and fail each time, and no rewarded video would
  // work until a restart. It is dropped; a spent one is replaced at once. The handlers hold the
  // ad weakly, so that it does not keep itself alive.
  std::weak_ptr<RewardedInterstitialAd> which = ad;
  ad->OnAdClosed.Subscribe([post = MainThread(), which] {
    post([which](AdManager& m) { m.DropRewardedInterstitial(which, true); });
  });
  ad->OnAdFailedToShow.Subscribe([post = MainThread(), which](AdError) {
    post([which](AdManager& m) { m.DropRewardedInterstitial(which, true); });
  });
  ad->OnAdExpired.Subscribe([post = MainThread(), which] {
    post([which](AdManager& m) { m.DropRewardedInterstitial(which, false); });
  });
}

void AdManager::DropRewardedInterstitial(const std::weak_ptr<RewardedInterstitialAd>& ad,
                                         bool loadAnother) {
  // After a reward the held ad is already another one (or none): nothing to drop.
  std::shared_ptr<RewardedInterstitialAd> spent = ad.lock();
  if (!spent || rewardedInterstitialAd != spent) return;
  rewardedInterstitialAd.reset();
  if (!loadAnother) return;
  request = services_->adUnit->BuildRequest();
  LoadRewardedInterstitial();
}

void AdManager::UserEarnedRewardCallback(const AdReward&) {
  rewardedInterstitialAd.reset();
  SetReward();
  LoadRewardedInterstitial();  // with the request kept from the last load
}

void AdManager::RewardedAd_OnUserEarnedReward(const AdReward&) {
  SetReward();
}

void AdManager::RewardedAd_OnAdClosed() {
  request = services_->adUnit->BuildRequest();
  rewardedAd->LoadAd(request);
}

bool AdManager::IsRewardReady() {
  if (!services_) return false;
  if (services_->video->IsReady(videoRewardedID)) return true;
  if (rewardedInterstitialAd) return true;
  return rewardedAd && rewardedAd->IsLoaded();
}

void AdManager::ShowRwewardedAds() {
  if (!services_) return;
  if (services_->video->IsReady(videoRewardedID)) {
    services_->video->Show(videoRewardedID);
  } else if (rewardedInterstitialAd) {
    rewardedInterstitialAd->Show([post = MainThread()](AdReward reward) {
      post([reward](AdManager& m) { m.UserEarnedRewardCallback(reward); });
    });
  } else if (rewardedAd && rewardedAd->IsLoaded()) {
    rewardedAd->Show();
  }
}

// --- The video-ad service's reports (its thread) -----------------------------------------------

void AdManager::OnVideoAdReady(const std::string&) {}
void AdManager::OnVideoAdFailed(const std::string&) {}
void AdManager::OnVideoAdStarted(const std::string&) {}

void AdManager::OnVideoAdFinished(const std::string& placement, ShowResult result) {
  MainThread()([placement, result](AdManager& m) { m.VideoAdFinished(placement, result); });
}

void AdManager::VideoAdFinished(const std::string& placement, ShowResult result) {
  if (result == ShowResult::Failed) {
    Log::Warning("The ad did not finish due to an error.");
    return;
  }
  if (result == ShowResult::Finished && placement == videoRewardedID) {
    Log::Info("Give Reward");
    SetReward();
  }
}

// --- Granting ----------------------------------------------------------------------------------

void AdManager::SetReward() {
  MainMenuManager* menu = MainMenuManager::instance.Get();
  UIManager* hud = UIManager::instance.Get();
  switch (CommonInfo::gameState) {
    case GameState::UnlockWeapon:
      if (menu) menu->SetOKRewardedWeapons();
      break;
    case GameState::Coins:
      SavedKeys::Add(world(), SavedKeys::Coins, 1000);
      if (menu) menu->UpdateCoins();
      break;
    case GameState::Medkits:
      SavedKeys::Add(world(), SavedKeys::Medkits, 5);
      break;
    case GameState::Grenades:
      SavedKeys::Add(world(), SavedKeys::Grenades, 5);
      break;
    case GameState::ClaimReward:
      if (hud) hud->GiveReward();
      break;
    case GameState::Revive:
      if (hud) hud->ResetHealthRewarded();
      break;
    case GameState::Nothing:
      return;
  }
  CommonInfo::gameState = GameState::Nothing;
}

}  // namespace gw
