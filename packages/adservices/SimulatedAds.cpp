/*
 * Runs simulated ads through loading, showing and the report of how a show ended. Calls from the
 * game take the network's mutex, change flags and leave later work to the core's timers, so they
 * return without waiting for a load or a show. Timer callbacks lock again to touch state, but
 * raise events without taking the lock. The full-screen formats share ShowFullScreen and differ in
 * what they report at the end.
 */
#include "packages/adservices/SimulatedAds.h"

namespace gw::adsim {
namespace {

double Latency(const NetworkCore& core, AdFormat format) {
  return core.settings.of(format).latencySeconds;
}
bool Fills(const NetworkCore& core, AdFormat format) {
  return core.settings.of(format).fill;
}

// Lock held. A show that cannot happen is still reported from the worker, like any other event.
void FailLater(NetworkCore& core, const AdEvent<AdError>& event, std::string message,
               std::shared_ptr<void> keepAlive) {
  // The event is held by reference, so `keepAlive` must own the ad it belongs to until this has
  // run.
  core.After(0, [&event, message = std::move(message), keepAlive = std::move(keepAlive)] {
    event.Raise(AdError{message});
  });
}

// Lock held. `loaded` (a member of `keepAlive`) becomes true after the format's latency if the
// format fills then.
void LoadLater(NetworkCore& core, AdFormat format, bool& loaded, std::shared_ptr<void> keepAlive) {
  // The latency is read now, the fill when the time is up: with 2 seconds of latency, fill turned
  // off after 1 makes this load come to nothing. Such a load leaves an earlier `loaded` as it was.
  core.After(Latency(core, format), [&core, format, &loaded, keepAlive = std::move(keepAlive)] {
    std::lock_guard lock(core.mutex);
    if (Fills(core, format)) loaded = true;
  });
}

// Lock held. Uses the loaded ad up and gives it the screen, or reports why it cannot show.
void ShowFullScreen(NetworkCore& core, AdFormat format, std::string label, bool& loaded,
                    const AdEvent<AdError>& failed, std::shared_ptr<void> keepAlive,
                    std::function<void(ViewerOutcome)> finish) {
  if (!loaded) return FailLater(core, failed, "no ad loaded, or it was used or expired", keepAlive);
  // Cleared before the remaining checks, so the ad is used up even if it then fails or finds the
  // screen taken; a second Show after one load reports that no ad is loaded.
  loaded = false;
  ++core.shown[static_cast<size_t>(format)];
  if (core.settings.outcome == ViewerOutcome::Failed)
    return FailLater(core, failed, "the ad failed to play", keepAlive);
  if (!core.BeginShow(format, std::move(label), std::move(finish)))
    FailLater(core, failed, "another ad has the screen", keepAlive);
}

}  // namespace

AdReward SimulatedReward() {
  return AdReward{"coins", 1};
}

// --- Banner ------------------------------------------------------------------------------------

void SimBanner::LoadAd(const AdRequest&) {
  std::lock_guard lock(core_->mutex);
  requested = true;
  ScheduleLoad();
}

void SimBanner::ScheduleLoad() {
  core_->After(Latency(*core_, AdFormat::Banner), [self = shared_from_this()] {
    std::lock_guard lock(self->core_->mutex);
    // Assigned either way, so a reload without fill also takes a loaded banner down.
    self->loaded = Fills(*self->core_, AdFormat::Banner);
  });
}

void SimBanner::Show() {
  std::lock_guard lock(core_->mutex);
  visible = true;
}

void SimBanner::Hide() {
  std::lock_guard lock(core_->mutex);
  visible = false;
}

bool SimBanner::IsOnScreen() const {
  std::lock_guard lock(core_->mutex);
  // Show may come before the load is done: the banner then appears once it fills.
  return visible && loaded;
}

// --- Interstitial ------------------------------------------------------------------------------

void SimInterstitial::LoadAd(const AdRequest&) {
  std::lock_guard lock(core_->mutex);
  LoadLater(*core_, AdFormat::Interstitial, loaded, shared_from_this());
}

bool SimInterstitial::IsLoaded() const {
  std::lock_guard lock(core_->mutex);
  return loaded;
}

void SimInterstitial::Show() {
  std::lock_guard lock(core_->mutex);
  auto self = shared_from_this();
  // The finish callback shares ownership, so the ad lasts through its show even if the game drops
  // it.
  ShowFullScreen(*core_, AdFormat::Interstitial, "Interstitial " + unit_, loaded, OnAdFailedToShow,
                 self, [self](ViewerOutcome) { self->OnAdClosed.Raise(); });
}

// --- Rewarded ad -------------------------------------------------------------------------------

void SimRewarded::LoadAd(const AdRequest&) {
  std::lock_guard lock(core_->mutex);
  LoadLater(*core_, AdFormat::Rewarded, loaded, shared_from_this());
}

bool SimRewarded::IsLoaded() const {
  std::lock_guard lock(core_->mutex);
  return loaded;
}

void SimRewarded::Show() {
  std::lock_guard lock(core_->mutex);
  auto self = shared_from_this();
  ShowFullScreen(*core_, AdFormat::Rewarded, "Rewarded " + unit_, loaded, OnAdFailedToShow, self,
                 [self](ViewerOutcome how) {
                   // The reward goes out before the close, so a handler of the close can already
                   // know of it; a skip raises the close alone.
                   if (how == ViewerOutcome::Finished)
                     self->OnUserEarnedReward.Raise(SimulatedReward());
                   self->OnAdClosed.Raise();
                 });
}

// --- Rewarded interstitial ---------------------------------------------------------------------

void SimRewardedInterstitial::Show(std::function<void(AdReward)> onReward) {
  std::lock_guard lock(core_->mutex);
  auto self = shared_from_this();
  ShowFullScreen(*core_, AdFormat::RewardedInterstitial, "Rewarded interstitial " + unit_, loaded,
                 OnAdFailedToShow, self, [self, onReward = std::move(onReward)](ViewerOutcome how) {
                   // `onReward` may be empty, and calling an empty std::function throws.
                   if (how == ViewerOutcome::Finished && onReward) onReward(SimulatedReward());
                   self->OnAdClosed.Raise();
                 });
}

}  // namespace gw::adsim
