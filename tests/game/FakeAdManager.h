#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/ads/AdManager.h"

namespace gw::test {

// Takes the ad manager's place: records every call in order and reports a rewarded video ready
// when told to. It sets nothing up and reaches no ad service.
class FakeAdManager : public AdManager {
 public:
  bool rewardReady = false;
  std::vector<std::string> calls;

  // No services and no set-up: the stand-in only records.
  void Awake() override {}
  void OnDestroy() override {}

  void ShowGamePlayBanner() override { calls.push_back("ShowGamePlayBanner"); }
  void HideGamePlayBanner() override { calls.push_back("HideGamePlayBanner"); }
  void ShowLoadingBanners() override { calls.push_back("ShowLoadingBanners"); }
  void HideLoadingBanners() override { calls.push_back("HideLoadingBanners"); }
  void ShowMenuBanner() override { calls.push_back("ShowMenuBanner"); }
  void HideMenuBanner() override { calls.push_back("HideMenuBanner"); }
  void CheckForADS() override { calls.push_back("CheckForADS"); }
  void ShowInterstitial() override { calls.push_back("ShowInterstitial"); }
  bool IsRewardReady() override { return rewardReady; }
  void ShowRwewardedAds() override { calls.push_back("ShowRwewardedAds"); }

  std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

}  // namespace gw::test
