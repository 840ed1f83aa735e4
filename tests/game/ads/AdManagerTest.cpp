/*
 * Checks that an ad manager loads, shows and replaces its ads on a simulated network and grants
 * each reward one time. The pending reward kind sits in the static CommonInfo::gameState; a
 * network report queues its effect for the main thread, and the next frame pays it into the saved
 * values and clears the kind. Tests therefore settle or run a frame before reading results, or
 * hold frames back to look at the state in between.
 */
#include "game/ads/AdManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/core/CommonInfo.h"
#include "game/core/SavedKeys.h"
#include "packages/adservices/SimulatedAdNetwork.h"
#include "tests/game/CodeSceneFixture.h"

namespace gw {
namespace {

using namespace std::chrono_literals;

// Uses EXPECT because the ASSERT forms need a function that returns void. An empty optional from
// the reader means success.
AdAccount TestAccount() {
  AdConfig config;
  EXPECT_EQ(ReadAdConfig(std::string(GW_ASSET_DIR) + "/ads.json", config), std::nullopt);
  return config.account;
}

// A scene holding the ad manager over a simulated network of its own.
class AdManagerTest : public ::testing::Test {
 protected:
  // The members are built in declaration order, so the simulated services are installed before the
  // engine exists and before a manager can ask for them.
  explicit AdManagerTest(AdNetworkSettings settings = {})
      : services(AdServices::Simulated(TestAccount(), settings)),
        installation(services),
        f(std::make_unique<test::CodeSceneFixture>()) {
    // Static state outlives a test, so a pending kind or a manager left by an earlier one is
    // cleared before the scene opens.
    CommonInfo::ClearForNewProcess();
    AdManager::instance.Reset();
  }
  ~AdManagerTest() override {
    // The engine and its manager go first, while the services they use are still installed.
    f.reset();
    CommonInfo::ClearForNewProcess();
  }

  SimulatedAdNetwork& network() { return *services.simulation; }
  // The build callback has run by the time Open returns, so the pointer is set. The reference
  // holds only as long as the manager's object does.
  AdManager& OpenWithManager(const std::string& scene = "Ads") {
    AdManager* made = nullptr;
    f->Open([&made](test::SceneBuild& b) { made = b.With<AdManager>("AdManager"); }, scene);
    return *made;
  }
  // Until the network has nothing in flight and its effects have run between frames.
  void Settle() {
    auto limit = std::chrono::steady_clock::now() + 10s;
    for (;;) {
      f->Frames(1);
      // Both conditions are needed: an idle network may have left its last effect in the queue,
      // and an effect that just ran may have started a new load.
      if (network().Idle() && f->engine.mainThreadQueue().Empty()) return;
      ASSERT_LT(std::chrono::steady_clock::now(), limit);
      std::this_thread::sleep_for(1ms);
    }
  }
  // Runs no frames, so reported effects stay in the queue and can be observed before they happen.
  void WaitForTheNetwork() {
    auto limit = std::chrono::steady_clock::now() + 10s;
    while (!network().Idle() && std::chrono::steady_clock::now() < limit)
      std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(network().Idle());
  }
  int Coins() { return SavedKeys::Read(f->engine, SavedKeys::Coins); }

  AdServices::Set services;
  AdServices::Installation installation;
  std::unique_ptr<test::CodeSceneFixture> f;
};

TEST_F(AdManagerTest, ASecondManagerNeitherReplacesTheFirstNorGrantsAgain) {
  AdManager& first = OpenWithManager("First");
  Settle();
  // The first manager survives this scene load, so two now exist. If the second also listened, the
  // video below would pay 2000.
  OpenWithManager("Second");
  Settle();
  EXPECT_EQ(AdManager::instance.Get(), &first);
  EXPECT_EQ(first.gameObject().scene(), &f->engine.persistentScene()) << "kept across scene loads";

  CommonInfo::gameState = GameState::Coins;
  first.ShowRwewardedAds();
  Settle();
  EXPECT_EQ(Coins(), 1000) << "one listener, one grant";
  EXPECT_EQ(network().Counts().shown[static_cast<size_t>(AdFormat::Video)], 1);
}

// Every kind, reported as a finished video of the rewarded placement, with no menu and no
// interface in the scene: the store kinds still pay, the others grant nothing; all end pending
// nothing. A finished interstitial placement grants nothing at all.
TEST_F(AdManagerTest, EveryRewardKindIsGrantedOnceAndThenNothingIsPending) {
  AdManager& manager = OpenWithManager();
  Settle();
  struct Case {
    GameState kind;
    const char* placement;
    // Running totals after the case, not amounts it adds: the store starts with 3 medkits and 3
    // grenades, and nothing is reset between cases. Coins add 1000, medkits and grenades 5 each.
    int coins, medkits, grenades;
    GameState after;
  };
  const Case cases[] = {
      {GameState::UnlockWeapon, "rewardedVideo", 0, 3, 3, GameState::Nothing},
      {GameState::Coins, "rewardedVideo", 1000, 3, 3, GameState::Nothing},
      {GameState::Medkits, "rewardedVideo", 1000, 8, 3, GameState::Nothing},
      {GameState::Grenades, "rewardedVideo", 1000, 8, 8, GameState::Nothing},
      {GameState::ClaimReward, "rewardedVideo", 1000, 8, 8, GameState::Nothing},
      {GameState::Revive, "rewardedVideo", 1000, 8, 8, GameState::Nothing},
      {GameState::Nothing, "rewardedVideo", 1000, 8, 8, GameState::Nothing},
      {GameState::Coins, "video", 1000, 8, 8, GameState::Coins},
  };
  for (const Case& c : cases) {
    CommonInfo::gameState = c.kind;
    // The report is made directly, without showing an ad, so the placement and kind can be
    // combined freely.
    manager.OnVideoAdFinished(c.placement, ShowResult::Finished);
    f->Frames(1);
    EXPECT_EQ(Coins(), c.coins) << static_cast<int>(c.kind);
    EXPECT_EQ(SavedKeys::Read(f->engine, SavedKeys::Medkits), c.medkits)
        << static_cast<int>(c.kind);
    EXPECT_EQ(SavedKeys::Read(f->engine, SavedKeys::Grenades), c.grenades)
        << static_cast<int>(c.kind);
    EXPECT_EQ(CommonInfo::gameState, c.after) << static_cast<int>(c.kind);
  }
}

TEST_F(AdManagerTest, ACallbacksEffectWaitsForTheMainThreadAndTwoRacingReportsGrantOnce) {
  AdManager& manager = OpenWithManager();
  Settle();
  CommonInfo::gameState = GameState::Coins;
  manager.ShowRwewardedAds();
  WaitForTheNetwork();
  EXPECT_EQ(Coins(), 0) << "reported, but not yet between frames";
  f->Frames(1);
  EXPECT_EQ(Coins(), 1000);

  // Two sources report at the same moment from two threads: the first grant takes the kind.
  CommonInfo::gameState = GameState::Coins;
  std::thread a([&] { manager.OnVideoAdFinished("rewardedVideo", ShowResult::Finished); });
  std::thread b([&] { manager.OnVideoAdFinished("rewardedVideo", ShowResult::Finished); });
  a.join();
  b.join();
  // One frame runs both queued effects. The first pays and clears the kind, the second finds
  // nothing pending, so the total goes from 1000 to 2000 and not to 3000.
  f->Frames(1);
  EXPECT_EQ(Coins(), 2000);
  EXPECT_EQ(CommonInfo::gameState, GameState::Nothing);
}

TEST_F(AdManagerTest, AWatchedRewardedInterstitialIsDroppedAndANewOneIsLoadingAtOnce) {
  AdManager& manager = OpenWithManager();
  Settle();
  // Without a video to show, the request falls through to the rewarded interstitial.
  network().SetFill(AdFormat::Video, false);
  // The replacement takes 30 seconds to load, so the emptied slot can still be seen. Settle would
  // hit its 10-second limit here, hence the loop on the pending kind below.
  network().SetLatency(AdFormat::RewardedInterstitial, 30);
  ASSERT_TRUE(manager.rewardedInterstitialAd);
  CommonInfo::gameState = GameState::Grenades;
  manager.ShowRwewardedAds();
  auto limit = std::chrono::steady_clock::now() + 10s;
  while (CommonInfo::gameState != GameState::Nothing && std::chrono::steady_clock::now() < limit)
    f->Frames(1);
  EXPECT_EQ(SavedKeys::Read(f->engine, SavedKeys::Grenades), 8);
  EXPECT_EQ(manager.rewardedInterstitialAd, nullptr);
  EXPECT_EQ(network().Counts().rewardedInterstitialLoads, 1);
}

TEST_F(AdManagerTest, AnInterstitialStillLoadingAtTheMatchEndIsSkipped) {
  AdManager& manager = OpenWithManager();
  Settle();
  manager.ShowInterstitial();
  Settle();
  EXPECT_EQ(network().Counts().shown[static_cast<size_t>(AdFormat::Interstitial)], 1);
  EXPECT_TRUE(manager.interstitial->IsLoaded()) << "reloaded after its close";

  // The next one takes long to load: the match after this one ends without it.
  network().SetLatency(AdFormat::Interstitial, 30);
  // This shows the ad loaded earlier; only the reload after its close meets the long latency.
  manager.ShowInterstitial();
  auto limit = std::chrono::steady_clock::now() + 10s;
  while (network().Counts().showing && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(1ms);
  // The wait above runs no frames, so the effects of the close take place here.
  f->Frames(1);
  EXPECT_FALSE(manager.interstitial->IsLoaded()) << "the next one is still loading";
  manager.ShowInterstitial();
  EXPECT_EQ(network().Counts().showing, std::nullopt);
  EXPECT_EQ(network().Counts().shown[static_cast<size_t>(AdFormat::Interstitial)], 2);
}

TEST_F(AdManagerTest, AManagerGoneWithCallbacksInFlightIsNeverReached) {
  // Set before the manager exists, because its start begins the loads. They must still be in
  // flight when it is destroyed.
  network().SetLatency(AdFormat::Rewarded, 0.05);
  network().SetLatency(AdFormat::RewardedInterstitial, 0.05);
  AdManager& manager = OpenWithManager();
  f->engine.DestroyImmediate(&manager.gameObject());
  WaitForTheNetwork();
  EXPECT_TRUE(f->engine.mainThreadQueue().Empty()) << "the hand-over closed with the manager";
  f->Frames(2);
  EXPECT_FALSE(AdManager::instance);
}

class AdManagerWithoutCustomBannersTest : public AdManagerTest {
 protected:
  // Static because the settings are passed to the base constructor, before this object's own part
  // exists.
  static AdNetworkSettings NoCustomSizes() {
    AdNetworkSettings settings;
    settings.customBannerSizes = false;
    return settings;
  }
  AdManagerWithoutCustomBannersTest() : AdManagerTest(NoCustomSizes()) {}
};

TEST_F(AdManagerWithoutCustomBannersTest, ARefusedGameplayBannerLeavesTheRestWorking) {
  AdManager& manager = OpenWithManager();
  Settle();
  EXPECT_EQ(manager.gameplayBanner, nullptr);
  EXPECT_TRUE(f->log.Contains("Hiding Menu Banner"));
  // Showing and hiding must both tolerate the null banner; the checks after them show that the
  // other ads still work.
  manager.ShowGamePlayBanner();
  manager.HideGamePlayBanner();
  manager.ShowMenuBanner();
  EXPECT_TRUE(manager.menuBanner1->IsOnScreen());
  EXPECT_TRUE(manager.menuBanner2->IsOnScreen());
  EXPECT_TRUE(manager.interstitial->IsLoaded());
  EXPECT_TRUE(manager.IsRewardReady());
}

}  // namespace
}  // namespace gw
