#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "packages/adservices/AdNetworkConfig.h"
#include "packages/adservices/AdTypes.h"

namespace gw::adsim {

class SimBanner;
class SimInterstitial;
class SimRewarded;
class SimRewardedInterstitial;

// The full-screen ad that has the screen: it ends when its viewing time is up or the viewer
// closes it, and `finish` then raises its events with how it ended.
struct ShowSlot {
  AdFormat format;
  std::string label;
  std::chrono::steady_clock::time_point endsAt;
  ViewerOutcome outcome;
  uint64_t timer = 0;
  std::function<void(ViewerOutcome)> finish;
};

// The shared state of the simulated network and its worker thread. One mutex guards all of it,
// the state of every simulated ad included. Work the network does "later" is a timer that the
// worker runs; every event and callback of an ad is raised from such a timer, so none ever
// arrives on the game's thread. Members marked "lock held" expect the caller to hold `mutex`.
class NetworkCore {
 public:
  using Clock = std::chrono::steady_clock;
  using Task = std::function<void()>;

  explicit NetworkCore(AdNetworkSettings initial) : settings(std::move(initial)) {}

  // The worker's loop; returns once Stop has been called.
  void Run();
  // Drops every pending timer (which breaks the timers' hold on the ads) and ends Run. True when
  // no task was running: the worker then runs none again and touches nothing but this core.
  bool Stop();

  // Lock held. Runs `task` on the worker after `seconds` of real time; 0 once stopped. The worker
  // is woken only when the task is due before every other: the caller holds the lock, so a woken
  // worker at once contends for it with the game's thread.
  uint64_t After(double seconds, Task task);
  // Lock held.
  void Cancel(uint64_t timer);
  // Nothing is pending and no task is running.
  bool Idle() const;

  // Lock held. Gives the screen to a full-screen ad; false when another has it.
  bool BeginShow(AdFormat format, std::string label, std::function<void(ViewerOutcome)> finish);
  // Ends the shown ad with `forced` (or its own outcome) and raises its events. Lock not held.
  void EndShow(std::optional<ViewerOutcome> forced);
  // Lock held. The viewer presses the close control.
  void CloseShown();

  mutable std::mutex mutex;
  AdNetworkSettings settings;
  bool initializedVideo = false;
  std::optional<ShowSlot> showing;
  std::array<int, kAdFormatCount> shown{};
  std::map<std::string, int> placementShown;
  std::map<std::string, bool> placementReady;
  int rewardedInterstitialLoads = 0;
  std::vector<std::weak_ptr<SimBanner>> banners;
  std::vector<std::weak_ptr<SimInterstitial>> interstitials;
  std::vector<std::weak_ptr<SimRewarded>> rewardeds;
  std::vector<std::weak_ptr<SimRewardedInterstitial>> rewardedInterstitials;

 private:
  struct Timer {
    Clock::time_point due;
    Task task;
  };

  std::condition_variable wake_;
  std::map<uint64_t, Timer> timers_;  // by id: ids rise, so equal due times keep their order
  uint64_t nextTimer_ = 1;
  int running_ = 0;
  bool stopping_ = false;
};

}  // namespace gw::adsim
