#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "packages/adservices/AdEvent.h"
#include "packages/adservices/AdTypes.h"

namespace gw {

// The ad-unit service: banners, interstitials, rewarded ads and rewarded interstitials, each made
// for an ad unit identifier and loaded with a request. Every event and completion callback comes
// on a thread of the service, never on the game's; whoever listens hands the effect over.

// A creation the service refuses.
class AdServiceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual AdSize size() const = 0;
  virtual AdPosition position() const = 0;
  // Shown and holding a loaded ad: the player sees it.
  virtual bool IsOnScreen() const = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the loaded ad; a shown ad is used up.
  virtual void Show() = 0;

  AdEvent<> OnAdClosed;
  AdEvent<AdError> OnAdFailedToShow;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;

  // A watched video reports its reward before the ad closes.
  AdEvent<AdReward> OnUserEarnedReward;
  AdEvent<> OnAdClosed;
  AdEvent<AdError> OnAdFailedToShow;
};

// Loaded by the service as a whole: the game holds one only once its load has succeeded.
class RewardedInterstitialAd {
 public:
  virtual ~RewardedInterstitialAd() = default;
  // `onReward` runs once the video has been watched; closing or failing does not run it.
  virtual void Show(std::function<void(AdReward)> onReward) = 0;

  AdEvent<> OnAdClosed;
  AdEvent<AdError> OnAdFailedToShow;
  // The loaded ad is no longer valid; showing it would fail.
  AdEvent<> OnAdExpired;
};

// The ad, or the reason there is none.
using RewardedInterstitialLoadCallback =
    std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<AdError>)>;

class AdUnitService {
 public:
  virtual ~AdUnitService() = default;
  virtual void Initialize(std::function<void()> onComplete) = 0;
  // An empty request with the service's default targeting.
  virtual AdRequest BuildRequest() { return AdRequest{}; }
  // Throws AdServiceError when the service refuses the banner.
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                                   AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
  virtual void LoadRewardedInterstitial(const std::string& adUnitId, const AdRequest& request,
                                        RewardedInterstitialLoadCallback onLoaded) = 0;
};

}  // namespace gw
