/*
 * Drives the simulated ad network through its public calls and checks what it reports. Events
 * arrive on the network's own thread, so they are gathered as short texts in a Recorder behind a
 * lock; ListenerRecorder feeds it from the video service, and lambda subscriptions feed it from
 * the ad objects. The usual course is to start a load or a show, let Settle wait until the network
 * is idle, and then compare. Subscriptions and outcomes have to be set before the step that
 * triggers the events.
 */
#include "packages/adservices/SimulatedAdNetwork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace gw {
namespace {

using namespace std::chrono_literals;

// What the network reported, from whichever thread it reported it.
class Recorder {
 public:
  // Text and thread id are stored under one lock, so the two lists grow together.
  void Note(std::string what) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(what));
    threads_.push_back(std::this_thread::get_id());
  }
  // Returns a copy made under the lock, so the test can compare it while the network may still be
  // reporting.
  std::vector<std::string> Events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  // An empty record gives false, so a network that reported nothing cannot pass for one that kept
  // off the game thread.
  bool AllOffThread(std::thread::id game) const {
    std::lock_guard lock(mutex_);
    for (auto id : threads_)
      if (id == game) return false;
    return !threads_.empty();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> events_;
  std::vector<std::thread::id> threads_;
};

class ListenerRecorder : public VideoAdListener {
 public:
  explicit ListenerRecorder(Recorder& r) : r_(r) {}
  void OnVideoAdReady(const std::string& p) override { r_.Note("ready " + p); }
  void OnVideoAdFailed(const std::string&) override { r_.Note("failed"); }
  void OnVideoAdStarted(const std::string& p) override { r_.Note("started " + p); }
  void OnVideoAdFinished(const std::string& p, ShowResult result) override {
    // Indexed by the numeric value of ShowResult, so this order has to follow that enum.
    const char* names[] = {"Failed", "Skipped", "Finished"};
    r_.Note("finished " + p + " " + names[static_cast<int>(result)]);
  }

 private:
  Recorder& r_;
};

// Polls, since the work ends on another thread, and gives up after 10 seconds so that a stuck
// network fails the test instead of hanging it. The ASSERT leaves only this helper; the calling
// test runs on.
void Settle(const SimulatedAdNetwork& network) {
  auto limit = std::chrono::steady_clock::now() + 10s;
  while (!network.Idle() && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(1ms);
  ASSERT_TRUE(network.Idle());
}

// Subscribes before loading, so no event is missed, and settles before returning, so the ad can be
// shown at once.
std::shared_ptr<RewardedAd> LoadedRewarded(SimulatedAdNetwork& network, Recorder& r) {
  auto ad = network.CreateRewardedAd("unit");
  ad->OnUserEarnedReward.Subscribe([&r](AdReward) { r.Note("reward"); });
  ad->OnAdClosed.Subscribe([&r] { r.Note("closed"); });
  ad->OnAdFailedToShow.Subscribe([&r](AdError) { r.Note("failed to show"); });
  ad->LoadAd(network.BuildRequest());
  Settle(network);
  return ad;
}

TEST(SimulatedAdNetworkTest, EveryEventComesFromTheNetworksOwnThread) {
  SimulatedAdNetwork network;
  Recorder r;
  ListenerRecorder listener(r);
  network.AddListener(&listener);
  network.Initialize("game");
  network.Initialize([&r] { r.Note("initialised"); });
  auto ad = LoadedRewarded(network, r);
  ad->Show();
  Settle(network);
  network.Show("rewardedVideo");
  Settle(network);
  // The listener was declared after the network and so is destroyed first; it has to be taken out
  // before that.
  network.RemoveListener(&listener);
  EXPECT_TRUE(r.AllOffThread(std::this_thread::get_id()));
  // One initialised, two ready, reward and closed for the rewarded ad, then started, finished and
  // ready again for the video: 1 + 2 + 2 + 3 = 8.
  EXPECT_EQ(r.Events().size(), 8u);
}

TEST(SimulatedAdNetworkTest, AShownAdEndsAsTheViewerOutcomeSays) {
  struct Case {
    ViewerOutcome outcome;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {ViewerOutcome::Finished, {"reward", "closed"}},
      {ViewerOutcome::Skipped, {"closed"}},
      {ViewerOutcome::Closed, {"closed"}},
      {ViewerOutcome::Failed, {"failed to show"}},
  };
  for (const Case& c : cases) {
    SimulatedAdNetwork network;
    Recorder r;
    auto ad = LoadedRewarded(network, r);
    network.SetOutcome(c.outcome);
    ad->Show();
    // Checked before Settle: Show itself uses the ad up, whatever the viewer does later.
    EXPECT_FALSE(ad->IsLoaded()) << "a shown ad is used up";
    Settle(network);
    EXPECT_EQ(r.Events(), c.events) << ViewerOutcomeName(c.outcome);
  }
}

TEST(SimulatedAdNetworkTest, ALoadTakesItsLatencyAndAShownAdKeepsTheScreenUntilItEnds) {
  AdNetworkSettings settings;
  settings.of(AdFormat::Interstitial).latencySeconds = 0.5;
  settings.viewingSeconds = 30;
  SimulatedAdNetwork network(settings);
  auto ad = network.CreateInterstitial("unit");
  Recorder r;
  ad->OnAdClosed.Subscribe([&r] { r.Note("closed"); });
  ad->LoadAd(network.BuildRequest());
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_FALSE(network.Idle());
  Settle(network);
  EXPECT_TRUE(ad->IsLoaded());

  ad->Show();
  AdScreen screen = network.Screen();
  ASSERT_EQ(screen.fullScreen, AdFormat::Interstitial);
  EXPECT_GT(screen.secondsLeft, 29);
  EXPECT_FALSE(network.Idle()) << "the shown ad is still in flight";
  // The viewer closes it long before its time.
  network.CloseShown();
  // Settle gives up after 10 seconds, well before the 30 of viewing are over, so it passes only if
  // CloseShown ended the ad.
  Settle(network);
  EXPECT_EQ(network.Screen().fullScreen, std::nullopt);
  EXPECT_EQ(r.Events(), std::vector<std::string>{"closed"});
  EXPECT_EQ(network.Counts().shown[static_cast<size_t>(AdFormat::Interstitial)], 1);
}

// The worker sleeps until its earliest timer: one made later but due sooner must wake it.
TEST(SimulatedAdNetworkTest, ALaterQuickerLoadIsNotHeldBackByASlowerOneBeforeIt) {
  AdNetworkSettings settings;
  settings.of(AdFormat::Interstitial).latencySeconds = 60;
  settings.of(AdFormat::Rewarded).latencySeconds = 0.05;
  SimulatedAdNetwork network(settings);
  auto slow = network.CreateInterstitial("slow");
  slow->LoadAd(network.BuildRequest());
  std::this_thread::sleep_for(100ms);  // the worker goes to sleep until the slow load is due
  auto quick = network.CreateRewardedAd("quick");
  quick->LoadAd(network.BuildRequest());
  // Settle would not do here: the slow load keeps the network busy for 60 seconds, past its limit
  // of 10.
  auto limit = std::chrono::steady_clock::now() + 10s;
  while (!quick->IsLoaded() && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(1ms);
  EXPECT_TRUE(quick->IsLoaded());
  EXPECT_FALSE(slow->IsLoaded());
}

TEST(SimulatedAdNetworkTest, FillOffExpiresWhatIsLoadedAndFillOnRefreshesBannersAndVideos) {
  SimulatedAdNetwork network;
  Recorder r;
  auto rewarded = LoadedRewarded(network, r);
  auto banner = network.CreateBanner("unit", AdSize::Banner(), AdPosition::TopLeft);
  banner->LoadAd(network.BuildRequest());
  banner->Show();
  network.Initialize("game");
  // This format hands its ad over through the callback, so the pointer lives outside it to keep
  // the ad for the expiry check.
  std::shared_ptr<RewardedInterstitialAd> held;
  network.LoadRewardedInterstitial(
      "unit", network.BuildRequest(),
      [&](std::shared_ptr<RewardedInterstitialAd> ad, std::optional<AdError>) { held = ad; });
  Settle(network);
  ASSERT_TRUE(held);
  held->OnAdExpired.Subscribe([&r] { r.Note("expired"); });
  EXPECT_TRUE(banner->IsOnScreen());
  EXPECT_TRUE(network.IsReady("video"));

  for (AdFormat format :
       {AdFormat::Banner, AdFormat::Rewarded, AdFormat::RewardedInterstitial, AdFormat::Video})
    network.SetFill(format, false);
  Settle(network);
  EXPECT_FALSE(rewarded->IsLoaded());
  EXPECT_FALSE(banner->IsOnScreen());
  EXPECT_FALSE(network.IsReady("video"));
  // The rewarded ad is dropped without any of its three subscribed events; the single entry comes
  // from the held ad.
  EXPECT_EQ(r.Events(), std::vector<std::string>{"expired"});
  rewarded->LoadAd(network.BuildRequest());
  std::optional<AdError> error;
  network.LoadRewardedInterstitial(
      "unit", network.BuildRequest(),
      [&](std::shared_ptr<RewardedInterstitialAd>, std::optional<AdError> e) { error = e; });
  Settle(network);
  EXPECT_FALSE(rewarded->IsLoaded()) << "no fill";
  EXPECT_TRUE(error.has_value());

  // No new LoadAd or Initialize follows: the banner and the videos must come back on their own.
  network.SetFill(AdFormat::Banner, true);
  network.SetFill(AdFormat::Video, true);
  Settle(network);
  EXPECT_TRUE(banner->IsOnScreen());
  EXPECT_TRUE(network.IsReady("rewardedVideo"));
}

TEST(SimulatedAdNetworkTest, AVideoReportsItsEndAndTheServiceLoadsTheNextOne) {
  SimulatedAdNetwork network;
  Recorder r;
  ListenerRecorder listener(r);
  network.AddListener(&listener);
  network.Show("video");  // before initialisation nothing is ready
  Settle(network);
  network.Initialize("game");
  Settle(network);
  network.SetOutcome(ViewerOutcome::Skipped);
  network.Show("video");
  Settle(network);
  network.RemoveListener(&listener);
  std::vector<std::string> expected = {
      "failed",        "finished video Failed",  "ready video", "ready rewardedVideo",
      "started video", "finished video Skipped", "ready video"};
  std::vector<std::string> events = r.Events();
  // The two placements load side by side: their order among themselves is not fixed.
  ASSERT_EQ(events.size(), expected.size());
  // Positions 2 and 3 are sorted in both lists, so the two ready events may come in either order
  // while the others must match exactly.
  std::sort(events.begin() + 2, events.begin() + 4);
  std::sort(expected.begin() + 2, expected.begin() + 4);
  EXPECT_EQ(events, expected);
  // Two shows were asked for, but the one before initialisation failed and is not counted.
  EXPECT_EQ(network.Counts().placementShown["video"], 1);
}

TEST(SimulatedAdNetworkTest, ACustomBannerSizeCanBeRefused) {
  AdNetworkSettings settings;
  settings.customBannerSizes = false;
  SimulatedAdNetwork network(settings);
  EXPECT_THROW(network.CreateBanner("unit", AdSize{250, 150}, AdPosition::BottomLeft),
               AdServiceError);
  // The refusal is limited to custom sizes: a standard one still passes under the same settings.
  EXPECT_NO_THROW(network.CreateBanner("unit", AdSize::MediumRectangle(), AdPosition::TopLeft));
}

}  // namespace
}  // namespace gw
