#pragma once

#include <memory>
#include <string>

#include "packages/adservices/AdUnitService.h"
#include "packages/adservices/NetworkCore.h"

namespace gw::adsim {

// The simulated ads of the ad-unit service. Each keeps its state under the network's mutex and
// does its work through the network's timers.

class SimBanner final : public BannerView, public std::enable_shared_from_this<SimBanner> {
 public:
  SimBanner(std::shared_ptr<NetworkCore> core, std::string unit, AdSize size, AdPosition position)
      : core_(std::move(core)), unit_(std::move(unit)), size_(size), position_(position) {}

  void LoadAd(const AdRequest& request) override;
  void Show() override;
  void Hide() override;
  AdSize size() const override { return size_; }
  AdPosition position() const override { return position_; }
  bool IsOnScreen() const override;

  // Lock held.
  void ScheduleLoad();
  bool requested = false;  // asked to load at least once: it refreshes itself when fill returns
  bool loaded = false;
  bool visible = false;

 private:
  std::shared_ptr<NetworkCore> core_;
  std::string unit_;
  AdSize size_;
  AdPosition position_;
};

class SimInterstitial final : public InterstitialAd,
                              public std::enable_shared_from_this<SimInterstitial> {
 public:
  SimInterstitial(std::shared_ptr<NetworkCore> core, std::string unit)
      : core_(std::move(core)), unit_(std::move(unit)) {}

  void LoadAd(const AdRequest& request) override;
  bool IsLoaded() const override;
  void Show() override;

  bool loaded = false;  // lock held

 private:
  std::shared_ptr<NetworkCore> core_;
  std::string unit_;
};

class SimRewarded final : public RewardedAd, public std::enable_shared_from_this<SimRewarded> {
 public:
  SimRewarded(std::shared_ptr<NetworkCore> core, std::string unit)
      : core_(std::move(core)), unit_(std::move(unit)) {}

  void LoadAd(const AdRequest& request) override;
  bool IsLoaded() const override;
  void Show() override;

  bool loaded = false;  // lock held

 private:
  std::shared_ptr<NetworkCore> core_;
  std::string unit_;
};

class SimRewardedInterstitial final : public RewardedInterstitialAd,
                                      public std::enable_shared_from_this<SimRewardedInterstitial> {
 public:
  SimRewardedInterstitial(std::shared_ptr<NetworkCore> core, std::string unit)
      : core_(std::move(core)), unit_(std::move(unit)) {}

  void Show(std::function<void(AdReward)> onReward) override;

  bool loaded = true;  // lock held; it exists only once loaded, and is used up by a show

 private:
  std::shared_ptr<NetworkCore> core_;
  std::string unit_;
};

// The reward every simulated rewarded ad attaches (the game ignores it).
AdReward SimulatedReward();

}  // namespace gw::adsim
