/*
 * Plays both ad services on top of a NetworkCore, whose worker thread delivers the answers. A call
 * from the game takes the core's mutex, changes the state and queues the answer as a timer; the
 * worker runs it later, locks again for the state it touches and reports with that mutex released.
 * Video placements load themselves again after each show, while the other ads are objects that the
 * caller owns and the core only watches. The listeners have a second mutex, which is not taken
 * while the core's is held.
 */
#include "packages/adservices/SimulatedAdNetwork.h"

#include <algorithm>

#include "packages/adservices/NetworkCore.h"
#include "packages/adservices/SimulatedAds.h"

namespace gw {

using adsim::NetworkCore;

namespace {

// Lock held. The live ads of a registry; the dead ones leave it.
template <class T>
std::vector<std::shared_ptr<T>> Live(std::vector<std::weak_ptr<T>>& registry) {
  std::vector<std::shared_ptr<T>> live;
  // One pass does both jobs: an ad that can still be locked is collected and stays, an expired
  // entry answers true and is erased.
  std::erase_if(registry, [&live](const std::weak_ptr<T>& weak) {
    std::shared_ptr<T> ad = weak.lock();
    if (!ad) return true;
    live.push_back(std::move(ad));
    return false;
  });
  return live;
}

}  // namespace

// The worker gets its own share of the core, which keeps it valid after a detach. The thread
// copies `core_` as it starts, so that member must be declared before `worker_`.
SimulatedAdNetwork::SimulatedAdNetwork(AdNetworkSettings settings)
    : core_(std::make_shared<NetworkCore>(std::move(settings))),
      worker_([core = core_] { core->Run(); }) {}

SimulatedAdNetwork::~SimulatedAdNetwork() {
  // A worker between tasks has nothing of ours left to touch: it keeps the core alive itself and
  // ends on its own, and the game does not wait for it to be scheduled (which on a busy machine
  // can take longer than starting the game). One running a task is waited for.
  if (core_->Stop())
    worker_.detach();
  else
    worker_.join();
}

// --- Ad-unit service ---------------------------------------------------------------------------

void SimulatedAdNetwork::Initialize(std::function<void()> onComplete) {
  std::lock_guard lock(core_->mutex);
  // Queued even with no delay, so the completion comes from the worker with the mutex released and
  // may call the network again.
  core_->After(0, [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

std::shared_ptr<BannerView> SimulatedAdNetwork::CreateBanner(const std::string& adUnitId,
                                                             AdSize size, AdPosition position) {
  std::lock_guard lock(core_->mutex);
  bool standard =
      (size.width == 320 && size.height == 50) || (size.width == 300 && size.height == 250);
  // Only 320x50 and 300x250 count as standard. With custom sizes off, 320x100 is refused here;
  // with them on, it passes and only an empty unit or a size of 0 or less is refused below.
  if (!standard && !core_->settings.customBannerSizes)
    throw AdServiceError("custom banner sizes are not served");
  if (adUnitId.empty() || size.width <= 0 || size.height <= 0)
    throw AdServiceError("a banner needs an ad unit and a size");
  // Built with the core's mutex held, so the constructor must not take it. The registry gets a
  // weak pointer: the banner lives as long as the caller keeps it.
  auto banner = std::make_shared<adsim::SimBanner>(core_, adUnitId, size, position);
  core_->banners.push_back(banner);
  return banner;
}

std::shared_ptr<InterstitialAd> SimulatedAdNetwork::CreateInterstitial(
    const std::string& adUnitId) {
  std::lock_guard lock(core_->mutex);
  auto ad = std::make_shared<adsim::SimInterstitial>(core_, adUnitId);
  core_->interstitials.push_back(ad);
  return ad;
}

// As with the other ads, the registry entry lets SetFill reach the ad without keeping it alive.
std::shared_ptr<RewardedAd> SimulatedAdNetwork::CreateRewardedAd(const std::string& adUnitId) {
  std::lock_guard lock(core_->mutex);
  auto ad = std::make_shared<adsim::SimRewarded>(core_, adUnitId);
  core_->rewardeds.push_back(ad);
  return ad;
}

void SimulatedAdNetwork::LoadRewardedInterstitial(const std::string& adUnitId, const AdRequest&,
                                                  RewardedInterstitialLoadCallback onLoaded) {
  std::lock_guard lock(core_->mutex);
  ++core_->rewardedInterstitialLoads;
  NetworkCore* core = core_.get();
  std::shared_ptr<NetworkCore> owner = core_;
  core_->After(core_->settings.of(AdFormat::RewardedInterstitial).latencySeconds,
               [core, owner, adUnitId, onLoaded = std::move(onLoaded)] {
                 // Declared before the locks, so it is destroyed after the last of them has been
                 // released.
                 std::shared_ptr<adsim::SimRewardedInterstitial> ad;
                 {
                   std::lock_guard inner(core->mutex);
                   // Fill is read when the answer is due, not when the load was asked for, so a
                   // change made during the latency counts.
                   if (core->settings.of(AdFormat::RewardedInterstitial).fill) {
                     ad = std::make_shared<adsim::SimRewardedInterstitial>(owner, adUnitId);
                     core->rewardedInterstitials.push_back(ad);
                   }
                 }
                 if (ad)
                   onLoaded(ad, std::nullopt);
                 else
                   onLoaded(nullptr, AdError{"no fill"});
                 // Counted as loading until its answer has been given.
                 std::lock_guard inner(core->mutex);
                 --core->rewardedInterstitialLoads;
               });
}

// --- Video-ad service --------------------------------------------------------------------------

void SimulatedAdNetwork::Initialize(const std::string&) {
  std::lock_guard lock(core_->mutex);
  // A second call must not queue another load for every placement.
  if (core_->initializedVideo) return;
  core_->initializedVideo = true;
  for (const std::string& placement : core_->settings.placements) {
    // Entered as not ready before the load, so that SetFill can find and load it later if there is
    // no fill now.
    core_->placementReady[placement] = false;
    LoadPlacement(placement);
  }
}

// Expects the core's mutex to be held, as After does. The timer may use `this`: the destructor
// drops the pending timers and waits for a running one.
void SimulatedAdNetwork::LoadPlacement(const std::string& placement) {
  core_->After(core_->settings.of(AdFormat::Video).latencySeconds, [this, placement] {
    {
      std::lock_guard lock(core_->mutex);
      // Without fill nobody is told; the placement stays not ready until SetFill loads it again.
      if (!core_->settings.of(AdFormat::Video).fill) return;
      core_->placementReady[placement] = true;
    }
    ReportToListeners([&placement](VideoAdListener& l) { l.OnVideoAdReady(placement); });
  });
}

// Runs with the listener mutex held, so RemoveListener returns only after a report in progress,
// and the listener may be destroyed then. For the same reason a listener must not add or remove
// one from inside its callback.
void SimulatedAdNetwork::ReportToListeners(const std::function<void(VideoAdListener&)>& report) {
  std::lock_guard lock(listenerMutex_);
  for (VideoAdListener* listener : listeners_) report(*listener);
}

void SimulatedAdNetwork::AddListener(VideoAdListener* listener) {
  std::lock_guard lock(listenerMutex_);
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void SimulatedAdNetwork::RemoveListener(VideoAdListener* listener) {
  std::lock_guard lock(listenerMutex_);
  std::erase(listeners_, listener);
}

bool SimulatedAdNetwork::IsReady(const std::string& placement) const {
  std::lock_guard lock(core_->mutex);
  auto it = core_->placementReady.find(placement);
  // A placement that was never set up is simply not ready, as are all before Initialize.
  return it != core_->placementReady.end() && it->second;
}

// Every path answers through the worker with one final result. Only a placement that is ready is
// used up, counted and loaded again.
void SimulatedAdNetwork::Show(const std::string& placement) {
  std::lock_guard lock(core_->mutex);
  auto finished = [this, placement](ShowResult result) {
    ReportToListeners([&](VideoAdListener& l) { l.OnVideoAdFinished(placement, result); });
  };
  auto it = core_->placementReady.find(placement);
  if (it == core_->placementReady.end() || !it->second) {
    // The listeners hear both the reason and a Failed result. No reload is queued, since no video
    // was used.
    core_->After(0, [this, placement, finished] {
      ReportToListeners([&](VideoAdListener& l) {
        l.OnVideoAdFailed("placement '" + placement + "' is not ready");
      });
      finished(ShowResult::Failed);
    });
    return;
  }
  it->second = false;
  ++core_->shown[static_cast<size_t>(AdFormat::Video)];
  ++core_->placementShown[placement];
  // Each placement loads its next video once the shown one is over.
  auto reload = [this, placement] {
    // Runs on the worker without the mutex, which LoadPlacement needs.
    std::lock_guard inner(core_->mutex);
    LoadPlacement(placement);
  };
  if (core_->settings.outcome == ViewerOutcome::Failed) {
    core_->After(0, [finished, reload] {
      finished(ShowResult::Failed);
      reload();
    });
    return;
  }
  // One full-screen ad at a time, whichever service it comes from. Checked under the same lock as
  // BeginShow below, which therefore cannot refuse.
  if (core_->showing) {
    core_->After(0, [finished, reload] {
      finished(ShowResult::Failed);
      reload();
    });
    return;
  }
  // Reported before the end can be, also when the viewing time is 0.
  core_->After(0, [this, placement] {
    ReportToListeners([&](VideoAdListener& l) { l.OnVideoAdStarted(placement); });
  });
  // Its timer is queued after the started report and is due no earlier; at equal times the lower
  // id runs first, which keeps the order.
  core_->BeginShow(AdFormat::Video, "Video " + placement, [finished, reload](ViewerOutcome how) {
    // Only a video watched to its end counts as Finished; skipping and closing both become
    // Skipped. The Failed outcome has returned above.
    finished(how == ViewerOutcome::Finished ? ShowResult::Finished : ShowResult::Skipped);
    reload();
  });
}

// --- Controls ----------------------------------------------------------------------------------

void SimulatedAdNetwork::SetFill(AdFormat format, bool fill) {
  std::lock_guard lock(core_->mutex);
  bool was = core_->settings.of(format).fill;
  core_->settings.of(format).fill = fill;
  if (!fill) return ExpireFormat(format);
  // Already on: loading again would only queue the same work twice.
  if (was) return;
  if (format == AdFormat::Banner)
    for (auto& banner : Live(core_->banners))
      if (banner->requested) banner->ScheduleLoad();
  // Videos and requested banners load by themselves once fill returns; the other formats wait for
  // a new load from the game.
  if (format == AdFormat::Video && core_->initializedVideo)
    for (auto& [placement, ready] : core_->placementReady)
      if (!ready) LoadPlacement(placement);
}

// Expects the core's mutex to be held.
void SimulatedAdNetwork::ExpireFormat(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      for (auto& banner : Live(core_->banners)) banner->loaded = false;
      break;
    case AdFormat::Interstitial:
      for (auto& ad : Live(core_->interstitials)) ad->loaded = false;
      break;
    case AdFormat::Rewarded:
      for (auto& ad : Live(core_->rewardeds)) ad->loaded = false;
      break;
    case AdFormat::RewardedInterstitial:
      for (auto& ad : Live(core_->rewardedInterstitials)) {
        // An ad that has already expired or been used must not report its expiry again.
        if (!ad->loaded) continue;
        ad->loaded = false;
        // Raised from the worker, outside the mutex. The captured pointer keeps the ad alive until
        // then.
        core_->After(0, [ad] { ad->OnAdExpired.Raise(); });
      }
      break;
    case AdFormat::Video:
      for (auto& [placement, ready] : core_->placementReady) ready = false;
      break;
  }
}

void SimulatedAdNetwork::SetLatency(AdFormat format, double seconds) {
  std::lock_guard lock(core_->mutex);
  // Timers already queued keep their due time; the new latency counts from the next load.
  core_->settings.of(format).latencySeconds = std::clamp(seconds, 0.0, kMaxAdSeconds);
}

void SimulatedAdNetwork::SetOutcome(ViewerOutcome outcome) {
  std::lock_guard lock(core_->mutex);
  // A running show keeps the outcome it began with, copied in BeginShow.
  core_->settings.outcome = outcome;
}

void SimulatedAdNetwork::SetViewing(double seconds) {
  std::lock_guard lock(core_->mutex);
  core_->settings.viewingSeconds = std::clamp(seconds, 0.0, kMaxAdSeconds);
}

AdNetworkSettings SimulatedAdNetwork::settings() const {
  std::lock_guard lock(core_->mutex);
  // The copy is made before the lock is released.
  return core_->settings;
}

bool SimulatedAdNetwork::Idle() const {
  // The core locks its mutex itself; locking it here too would block forever.
  return core_->Idle();
}

AdNetworkCounts SimulatedAdNetwork::Counts() const {
  std::lock_guard lock(core_->mutex);
  AdNetworkCounts counts;
  counts.shown = core_->shown;
  counts.placementShown = core_->placementShown;
  counts.rewardedInterstitialLoads = core_->rewardedInterstitialLoads;
  // Stays empty when no ad has the screen.
  if (core_->showing) counts.showing = core_->showing->format;
  return counts;
}

AdScreen SimulatedAdNetwork::Screen() const {
  std::lock_guard lock(core_->mutex);
  AdScreen screen;
  for (auto& banner : Live(core_->banners))
    if (banner->visible && banner->loaded)
      screen.banners.push_back({banner->size(), banner->position()});
  if (core_->showing) {
    screen.fullScreen = core_->showing->format;
    screen.fullScreenLabel = core_->showing->label;
    double left =
        std::chrono::duration<double>(core_->showing->endsAt - NetworkCore::Clock::now()).count();
    // The end may have passed before the worker gets to it: 0.2 s late gives -0.2, shown as 0.
    screen.secondsLeft = std::max(0.0, left);
  }
  return screen;
}

void SimulatedAdNetwork::CloseShown() {
  std::lock_guard lock(core_->mutex);
  // Only queues the end, so the events still come from the worker. Nothing happens when no ad is
  // shown.
  core_->CloseShown();
}

}  // namespace gw
