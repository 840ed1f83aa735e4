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
  core.After(0, [&event, message = std::move(message), keepAlive = std::move(keepAlive)] {
    event.Raise(AdError{message});
  });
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
  return visible && loaded;
}

// --- Interstitial ------------------------------------------------------------------------------

void SimInterstitial::LoadAd(const AdRequest&) {
  std::lock_guard lock(core_->mutex);
  core_->After(Latency(*core_, AdFormat::Interstitial), [self = shared_from_this()] {
    std::lock_guard inner(self->core_->mutex);
    if (Fills(*self->core_, AdFormat::Interstitial)) self->loaded = true;
  });
}

bool SimInterstitial::IsLoaded() const {
  std::lock_guard lock(core_->mutex);
  return loaded;
}

void SimInterstitial::Show() {
  std::lock_guard lock(core_->mutex);
  if (!loaded) return FailLater(*core_, OnAdFailedToShow, "no ad loaded", shared_from_this());
  loaded = false;
  ++core_->shown[static_cast<size_t>(AdFormat::Interstitial)];
  if (core_->settings.outcome == ViewerOutcome::Failed)
    return FailLater(*core_, OnAdFailedToShow, "the ad failed to play", shared_from_this());
  auto self = shared_from_this();
  bool began = core_->BeginShow(AdFormat::Interstitial, "Interstitial " + unit_,
                                [self](ViewerOutcome) { self->OnAdClosed.Raise(); });
  if (!began) FailLater(*core_, OnAdFailedToShow, "another ad has the screen", self);
}

// --- Rewarded ad -------------------------------------------------------------------------------

void SimRewarded::LoadAd(const AdRequest&) {
  std::lock_guard lock(core_->mutex);
  core_->After(Latency(*core_, AdFormat::Rewarded), [self = shared_from_this()] {
    std::lock_guard inner(self->core_->mutex);
    if (Fills(*self->core_, AdFormat::Rewarded)) self->loaded = true;
  });
}

bool SimRewarded::IsLoaded() const {
  std::lock_guard lock(core_->mutex);
  return loaded;
}

void SimRewarded::Show() {
  std::lock_guard lock(core_->mutex);
  if (!loaded) return FailLater(*core_, OnAdFailedToShow, "no ad loaded", shared_from_this());
  loaded = false;
  ++core_->shown[static_cast<size_t>(AdFormat::Rewarded)];
  if (core_->settings.outcome == ViewerOutcome::Failed)
    return FailLater(*core_, OnAdFailedToShow, "the ad failed to play", shared_from_this());
  auto self = shared_from_this();
  bool began = core_->BeginShow(AdFormat::Rewarded, "Rewarded " + unit_, [self](ViewerOutcome how) {
    if (how == ViewerOutcome::Finished) self->OnUserEarnedReward.Raise(SimulatedReward());
    self->OnAdClosed.Raise();
  });
  if (!began) FailLater(*core_, OnAdFailedToShow, "another ad has the screen", self);
}

// --- Rewarded interstitial ---------------------------------------------------------------------

void SimRewardedInterstitial::Show(std::function<void(AdReward)> onReward) {
  std::lock_guard lock(core_->mutex);
  if (!loaded) return FailLater(*core_, OnAdFailedToShow, "the ad was used or expired",
                                shared_from_this());
  loaded = false;
  ++core_->shown[static_cast<size_t>(AdFormat::RewardedInterstitial)];
  if (core_->settings.outcome == ViewerOutcome::Failed)
    return FailLater(*core_, OnAdFailedToShow, "the ad failed to play", shared_from_this());
  auto self = shared_from_this();
  bool began = core_->BeginShow(AdFormat::RewardedInterstitial, "Rewarded interstitial " + unit_,
                                [self, onReward = std::move(onReward)](ViewerOutcome how) {
                                  if (how == ViewerOutcome::Finished && onReward)
                                    onReward(SimulatedReward());
                                  self->OnAdClosed.Raise();
                                });
  if (!began) FailLater(*core_, OnAdFailedToShow, "another ad has the screen", self);
}

}  // namespace gw::adsim
