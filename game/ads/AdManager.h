#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

// The process-wide ad manager: banners, interstitials and rewarded videos. Only the operations the
// match interface and the menus call are declared so far, and no scene holds one yet, so
// `instance` stays absent and every caller skips its advertising step. The operations are virtual
// so that a stand-in can take the manager's place where a test needs ads to be ready.
class AdManager : public Component {
  GW_COMPONENT(AdManager)

 public:
  static inline Ref<AdManager> instance;

  virtual void ShowGamePlayBanner() {}
  virtual void HideGamePlayBanner() {}
  virtual void ShowLoadingBanners() {}
  virtual void HideLoadingBanners() {}
  virtual void ShowMenuBanner() {}
  virtual void HideMenuBanner() {}
  // Asks for a fresh interstitial and rewarded video where none is loaded.
  virtual void CheckForADS() {}
  // Shows a loaded interstitial, if any.
  virtual void ShowInterstitial() {}
  // A rewarded video can be shown now.
  virtual bool IsRewardReady() { return false; }
  // Shows a rewarded video; a video watched to its end grants the kind in CommonInfo::gameState.
  virtual void ShowRwewardedAds() {}
};

}  // namespace gw
