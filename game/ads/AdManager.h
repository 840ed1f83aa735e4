#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "packages/adservices/AdServices.h"

namespace gw {

class MainThreadHandOver;

// The process-wide ad manager, on an object of the splash scene that survives scene loads:
// five banners, an interstitial, and rewarded videos from three sources, over the ad-unit and the
// video-ad services installed for the run (AdServices). The services call back on their own
// threads; every effect is handed to the main thread and happens there between frames.
//
// The public operations are virtual so that a test stand-in can take the manager's place.
class AdManager : public Component, public VideoAdListener {
  GW_COMPONENT(AdManager)

 public:
  // The manager of the process: the first one created; a later one never replaces it.
  static inline Ref<AdManager> instance;

  // Account values, from the ad configuration of the run.
  std::string bannerID;
  std::string intersitialID;
  std::string rewardedID;
  std::string rewardedIntertitialID;
  std::shared_ptr<BannerView> gameplayBanner;  // none when the service refused it
  std::shared_ptr<BannerView> menuBanner1;
  std::shared_ptr<BannerView> menuBanner2;
  std::shared_ptr<BannerView> loadingBanner1;
  std::shared_ptr<BannerView> loadingBanner2;
  std::shared_ptr<InterstitialAd> interstitial;
  std::shared_ptr<RewardedAd> rewardedAd;
  // Held only while a loaded rewarded interstitial waits to be shown.
  std::shared_ptr<RewardedInterstitialAd> rewardedInterstitialAd;
  AdRequest request;  // the most recently built request
  std::string videoGameID;
  std::string videoIntersitialID = "video";
  std::string videoRewardedID = "rewardedVideo";

  void Describe(Describer& d) override;
  void Awake() override;
  void OnDestroy() override;

  virtual void ShowMenuBanner();
  virtual void HideMenuBanner();
  virtual void ShowLoadingBanners();
  virtual void HideLoadingBanners();
  virtual void ShowGamePlayBanner();
  virtual void HideGamePlayBanner();
  // Shows the loaded interstitial; without one, the video-ad service's interstitial placement.
  virtual void ShowInterstitial();
  // Reloads the interstitial and the rewarded ads that are not loaded.
  virtual void CheckForADS();
  // Shows the first ready source: the video-ad placement, the held rewarded interstitial, the
  // rewarded ad. A video watched to its end grants the kind in CommonInfo::gameState.
  virtual void ShowRwewardedAds();
  virtual bool IsRewardReady();

  // The banner behind a field name ("menuBanner1" ...), null when absent or not a banner field.
  BannerView* BannerNamed(std::string_view field) const;

  // The video-ad service's reports, on its thread: handed to the main thread at once.
  void OnVideoAdReady(const std::string& placement) override;
  void OnVideoAdFailed(const std::string& message) override;
  void OnVideoAdStarted(const std::string& placement) override;
  void OnVideoAdFinished(const std::string& placement, ShowResult result) override;

 private:
  void CreateBanners();
  void CreatreIntersitial();
  void CreateRewardeAd();
  void LoadRewardedInterstitial();
  void Interstitial_OnAdClosed();
  void RewardedAd_OnUserEarnedReward(const AdReward& reward);
  void RewardedAd_OnAdClosed();
  void AdLoadCallback(std::shared_ptr<RewardedInterstitialAd> ad, std::optional<AdError> error);
  void UserEarnedRewardCallback(const AdReward& reward);
  void DropRewardedInterstitial(const std::weak_ptr<RewardedInterstitialAd>& ad, bool loadAnother);
  void VideoAdFinished(const std::string& placement, ShowResult result);
  void SetReward();
  // Runs an effect on the manager on the main thread, if the manager still exists then. Made on
  // the main thread, used on any: service callbacks hold a copy, never the manager itself, since
  // an ad may outlive it inside the service.
  struct ToMainThread {
    std::shared_ptr<MainThreadHandOver> gate;
    Ref<AdManager> self;
    void operator()(std::function<void(AdManager&)> effect) const;
  };
  ToMainThread MainThread() const { return ToMainThread{handOver_, self_}; }

  std::shared_ptr<const AdServices::Set> services_;
  std::shared_ptr<MainThreadHandOver> handOver_;
  Ref<AdManager> self_;
  bool listening_ = false;
};

}  // namespace gw
