#pragma once

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "packages/adservices/AdNetworkConfig.h"
#include "packages/adservices/AdUnitService.h"
#include "packages/adservices/VideoAdService.h"

namespace gw {

namespace adsim {
class NetworkCore;
}

// What the simulated network puts on the screen now, for the window to draw.
struct AdScreen {
  struct Banner {
    AdSize size;
    AdPosition position;
  };
  std::vector<Banner> banners;
  // The full-screen ad, if one has the screen.
  std::optional<AdFormat> fullScreen;
  std::string fullScreenLabel;
  double secondsLeft = 0;
};

// Counts for inspection (the console's `ads state`).
struct AdNetworkCounts {
  std::array<int, kAdFormatCount> shown{};
  std::map<std::string, int> placementShown;
  int rewardedInterstitialLoads = 0;  // loads under way
  std::optional<AdFormat> showing;
};

// Both ad services, simulated: loads take their latency in real time and fill or not, a shown
// full-screen ad takes the screen for the viewing time and ends as the viewer outcome says (a
// skip or an early close after half of it; a failure at once, without taking the screen). Every
// event, completion and listener report comes from the network's own worker thread.
//
// Turning a format's fill off makes what is loaded of it expire at once: interstitials and
// rewarded ads read not loaded, placements not ready, and each held rewarded interstitial reports
// its expiry. Banners and placements load again on their own once fill returns; the other
// formats wait for the game to load them.
class SimulatedAdNetwork final : public AdUnitService, public VideoAdService {
 public:
  explicit SimulatedAdNetwork(AdNetworkSettings settings = {});
  ~SimulatedAdNetwork() override;
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

  // Ad-unit service.
  void Initialize(std::function<void()> onComplete) override;
  std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                           AdPosition position) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
  void LoadRewardedInterstitial(const std::string& adUnitId, const AdRequest& request,
                                RewardedInterstitialLoadCallback onLoaded) override;

  // Video-ad service.
  void Initialize(const std::string& gameId) override;
  void AddListener(VideoAdListener* listener) override;
  void RemoveListener(VideoAdListener* listener) override;
  bool IsReady(const std::string& placement) const override;
  void Show(const std::string& placement) override;

  // Controls (console, configuration, tests). Times are real seconds in 0..kMaxAdSeconds.
  void SetFill(AdFormat format, bool fill);
  void SetLatency(AdFormat format, double seconds);
  void SetOutcome(ViewerOutcome outcome);
  void SetViewing(double seconds);
  AdNetworkSettings settings() const;

  // Nothing is loading, showing or waiting to be reported.
  bool Idle() const;
  AdNetworkCounts Counts() const;
  AdScreen Screen() const;
  // The viewer presses the close control of the full-screen ad: it ends as closed early.
  void CloseShown();

 private:
  // Lock held.
  void LoadPlacement(const std::string& placement);
  void ReportToListeners(const std::function<void(VideoAdListener&)>& report);
  void ExpireFormat(AdFormat format);

  std::shared_ptr<adsim::NetworkCore> core_;
  // Listener reports are made under this lock, so that RemoveListener waits for one under way.
  std::mutex listenerMutex_;
  std::vector<VideoAdListener*> listeners_;
  std::thread worker_;
};

}  // namespace gw
