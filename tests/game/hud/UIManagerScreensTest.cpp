/*
 * Drives the screens that cover a level (pause, game over, win, revive, loading) and checks what
 * they do to the clock, the saved values, the ads and the next scene. OpenHud builds the level,
 * and AddAds adds a fake ad manager that records its calls until Take hands them over. Tests that
 * read those calls add the fake after OpenHud, because the interface already calls the ad manager
 * in its first frame. The clock, the store and the static CommonInfo fields carry state between
 * the steps, so their order matters.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/core/SavedKeys.h"
#include "game/hud/UIManager.h"
#include "game/match/TDMManager.h"
#include "packages/fps/PlayerController.h"
#include "tests/game/FakeAdManager.h"
#include "tests/game/LevelSceneFixture.h"

namespace gw {
namespace {

// A level scene "QuickMatch" (build index 1) after the main menu (build index 0).
class UIManagerScreensTest : public ::testing::Test, public test::LevelSceneFixture {
 protected:
  void SetUp() override {
    // Registering the menu before a level is opened gives it the lower build index. It builds
    // nothing, since only its name is looked at after a load.
    engine.RegisterScene("MainMenu", [](Scene&) -> Error { return std::nullopt; });
    CommonInfo::mode = "multiplerNormalMode";
    CommonInfo::monster = "zombie";
  }

  void OpenHud(int minReward = 70, int maxReward = 70) {
    // The builder runs again when the scene is reloaded, after OpenHud has returned. The bounds
    // are therefore captured by copy, and hud and player are assigned anew so that they point into
    // the fresh scene.
    Open([=, this](test::SceneBuild& b) {
      hud = test::HudRig::Build(b);
      hud.ui->minLevelReward = minReward;
      hud.ui->maxLevelReward = maxReward;
      player = b.With<PlayerController>("Player");
      hud.ui->player = player;
    });
  }

  // Kept across loads, as the real one is.
  test::FakeAdManager* AddAds(bool rewardReady) {
    GameObject* object = engine.CreateObject("Ads");
    engine.DontDestroyOnLoad(object);
    auto* ads = object->AddComponent<test::FakeAdManager>();
    // Decides whether the claim button and the revive offer may appear.
    ads->rewardReady = rewardReady;
    AdManager::instance = ads;
    return ads;
  }

  std::vector<std::string> RewardLines() const {
    std::vector<std::string> lines;
    for (Text* t : hud.rewardTexts) lines.push_back(t->text);
    return lines;
  }

  // Scene name, mode and monster joined without separators; the last two are the values from
  // SetUp.
  static constexpr const char* kProgressKey = "QuickMatchmultiplerNormalModezombie";

  test::HudRig hud;
  PlayerController* player = nullptr;
};

TEST_F(UIManagerScreensTest, PauseStopsTimeBehindItsBannerAndResumeUndoesIt) {
  OpenHud();
  test::FakeAdManager* ads = AddAds(false);
  hud.ui->PauseButtonClick();
  EXPECT_TRUE(hud.pausedPanel->activeSelf());
  EXPECT_EQ(engine.clock().timeScale(), 0);
  hud.ui->ResumeButtonClick();
  EXPECT_FALSE(hud.pausedPanel->activeSelf());
  EXPECT_EQ(engine.clock().timeScale(), 1);
  EXPECT_EQ(ads->Take(), (std::vector<std::string>{"ShowGamePlayBanner", "HideGamePlayBanner"}));
  hud.ui->StopTime();
  EXPECT_EQ(engine.clock().timeScale(), 0);
  hud.ui->ResumeTime();
  EXPECT_EQ(engine.clock().timeScale(), 1);
}

TEST_F(UIManagerScreensTest, GameOverScreenFollowsTwoSecondsLaterWithTimeStopped) {
  OpenHud();
  test::FakeAdManager* ads = AddAds(false);
  hud.ui->GameOver();
  // The screen is due after 2 s of game time, and no ad may be asked for before it: 1.9 s is just
  // short, and the next 0.1 s reaches it.
  Seconds(1.9);
  EXPECT_FALSE(hud.gameOverPanel->activeSelf());
  EXPECT_TRUE(ads->Take().empty());
  Seconds(0.1);
  EXPECT_TRUE(hud.gameOverPanel->activeSelf());
  EXPECT_EQ(engine.clock().timeScale(), 0);
  EXPECT_EQ(ads->Take(), (std::vector<std::string>{"ShowInterstitial", "ShowGamePlayBanner"}));
}

TEST_F(UIManagerScreensTest, APauseDuringTheWaitDelaysTheGameOverScreen) {
  OpenHud();
  hud.ui->GameOver();
  Seconds(1);
  hud.ui->PauseButtonClick();
  // These 5 s pass with the clock at zero and do not count. The wait adds up as 1 + 0.9 + 0.1 = 2
  // s.
  Seconds(5);
  EXPECT_FALSE(hud.gameOverPanel->activeSelf());
  hud.ui->ResumeButtonClick();
  Seconds(0.9);
  EXPECT_FALSE(hud.gameOverPanel->activeSelf());
  Seconds(0.1);
  EXPECT_TRUE(hud.gameOverPanel->activeSelf());
}

TEST_F(UIManagerScreensTest, WinPaysTheLevelRewardAndThePickedUpCoinsAtOnce) {
  SavedKeys::Write(engine, SavedKeys::Coins, 230);  // 200 before, 30 picked up in the level
  OpenHud(70, 70);
  hud.ui->enemyKillReward = 30;
  hud.ui->GameWin();
  // The 30 picked up are already in the 230, and the win pays them once more beside the level
  // reward: 230 + 70 + 30 = 330.
  EXPECT_EQ(SavedKeys::Read(engine, SavedKeys::Coins), 330);
  EXPECT_EQ(hud.ui->levelReward, 70);
  // The first three lines show the plain amounts, the last three the same amounts doubled, as a
  // claimed video would make them.
  EXPECT_EQ(RewardLines(), (std::vector<std::string>{
                               "Level Reward : 70", "Enemy killed Reward : 30", "Total : 100",
                               "Level Reward : 140", "Enemy killed Reward : 60", "Total : 200"}));
  EXPECT_EQ(hud.coinsTexts[0]->text, "330");
  EXPECT_FALSE(hud.gameWinPanel->activeSelf()) << "the screen shows 2 s later";
  Seconds(2);
  EXPECT_TRUE(hud.gameWinPanel->activeSelf());
  EXPECT_EQ(engine.clock().timeScale(), 0);
}

TEST_F(UIManagerScreensTest, AWinAtTheTopOfTheRangeKeepsTheBalanceThereAndWritesTheSums) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  SavedKeys::Write(engine, SavedKeys::Coins, kMax - 10);
  OpenHud(kMax, kMax);
  hud.ui->enemyKillReward = kMax;
  hud.ui->GameWin();
  // The sum would pass the 32-bit range, so the balance stops at its top instead of wrapping to a
  // negative number.
  EXPECT_EQ(SavedKeys::Read(engine, SavedKeys::Coins), kMax);
  // Index 5 is the doubled total: 2 * (kMax + kMax) = 4 * 2147483647, which needs a type wider
  // than 32 bits.
  EXPECT_EQ(RewardLines()[5], "Total : 8589934588");
}

// The end screens are left only by a scene load.
TEST_F(UIManagerScreensTest, OnceTheWinShowsNeitherPauseNorResumeNorTheCountdownUndoIt) {
  OpenHud();
  hud.ui->GameWin();
  Seconds(2);
  ASSERT_TRUE(hud.gameWinPanel->activeSelf());
  hud.ui->PauseButtonClick();
  hud.ui->ResumeButtonClick();
  hud.ui->ResumeTime();
  hud.ui->CloseRevivePanel();
  EXPECT_EQ(engine.clock().timeScale(), 0);
  EXPECT_FALSE(hud.pausedPanel->activeSelf());
  hud.ui->GameOver();  // the countdown of a timer level runs out
  // The clock is set directly because the interface refuses to resume here. With time running, 3 s
  // would be enough for a game over screen to appear if the call above had started its 2 s wait.
  engine.clock().SetTimeScale(1);
  Seconds(3);
  EXPECT_TRUE(hud.gameWinPanel->activeSelf());
  EXPECT_FALSE(hud.gameOverPanel->activeSelf());
}

TEST_F(UIManagerScreensTest, OnTheGameOverScreenNoMedkitIsSpentAndNoDeadPlayerHealed) {
  OpenHud();
  SavedKeys::Write(engine, SavedKeys::Medkits, 2);
  player->TakeDamage(1000);
  hud.ui->GameOver();
  // Tried twice: here during the wait before the screen, and again below once it is up. The stock
  // of 2 has to survive both.
  hud.ui->GiveHealth(50);
  Seconds(2);
  ASSERT_TRUE(hud.gameOverPanel->activeSelf());
  hud.ui->GiveHealth(50);
  EXPECT_EQ(player->health, 0);
  EXPECT_EQ(SavedKeys::Read(engine, SavedKeys::Medkits), 2);
}

TEST_F(UIManagerScreensTest, LevelRewardIsDrawnFromItsBoundsBothIncluded) {
  std::set<int> drawn;
  // Sixty rounds make a gap unlikely: with even draws, a given one of the four values stays out
  // with a chance of 0.75^60, about 3 in 100 million.
  for (int round = 0; round < 60; ++round) {
    // Read afresh in each round, so that the check below compares only what this win added.
    int before = SavedKeys::Read(engine, SavedKeys::Coins);
    OpenHud(50, 53);
    hud.ui->GameWin();
    int level = hud.ui->levelReward;
    EXPECT_GE(level, 50);
    EXPECT_LE(level, 53);
    EXPECT_EQ(SavedKeys::Read(engine, SavedKeys::Coins), before + level);
    drawn.insert(level);
  }
  EXPECT_EQ(drawn, (std::set<int>{50, 51, 52, 53}));
}

TEST_F(UIManagerScreensTest, EachWinCallPaysAgain) {
  OpenHud(10, 10);
  hud.ui->GameWin();
  hud.ui->GameWin();
  // Nothing was stored before, which reads as 0, so two wins of 10 make 20.
  EXPECT_EQ(SavedKeys::Read(engine, SavedKeys::Coins), 20);
}

TEST_F(UIManagerScreensTest, WinRaisesTheLevelProgressAndNeverLowersIt) {
  struct Case {
    std::optional<int> stored;
    int levelToUnlock;
    int after;
  };
  // The result is the larger of the two numbers: 3 against 4 gives 4, while 6 against 4 stays 6.
  // The row with nothing stored has to come first, because each round leaves a value under the
  // key.
  const Case cases[] = {{std::nullopt, 4, 4}, {3, 4, 4}, {6, 4, 6}, {4, 4, 4}, {5, 2, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levelToUnlock);
    if (c.stored) store.SetInt(kProgressKey, *c.stored);
    CommonInfo::levelToUnlock = c.levelToUnlock;
    OpenHud();
    hud.ui->GameWin();
    EXPECT_EQ(store.GetInt(kProgressKey, -1), c.after);
    store.SetInt(kProgressKey, 1);
  }
}

TEST_F(UIManagerScreensTest, ProgressKeyIsFormedFromSceneModeAndMonster) {
  CommonInfo::mode = "singleBombMode";
  CommonInfo::monster = "creture";
  CommonInfo::levelToUnlock = 3;
  OpenHud();
  hud.ui->GameWin();
  EXPECT_EQ(store.GetInt("QuickMatchsingleBombModecreture", -1), 3);
}

TEST_F(UIManagerScreensTest, WinScreenShowsAnInterstitialAndTheBanner) {
  OpenHud();
  test::FakeAdManager* ads = AddAds(false);
  hud.ui->GameWin();
  Seconds(2);
  EXPECT_EQ(ads->Take(), (std::vector<std::string>{"ShowInterstitial", "ShowGamePlayBanner"}));
}

TEST_F(UIManagerScreensTest, ClaimButtonOffersOneDoublingWhenAVideoIsReady) {
  // The win adds 70 + 30 and makes 330; the watched video adds the same 100 again and makes 430.
  SavedKeys::Write(engine, SavedKeys::Coins, 230);
  OpenHud(70, 70);
  test::FakeAdManager* ads = AddAds(true);
  hud.ui->enemyKillReward = 30;
  hud.ui->GameWin();
  EXPECT_TRUE(hud.claimButton->activeSelf());
  hud.ui->ClaimButtonClick();
  EXPECT_FALSE(hud.claimButton->activeSelf());
  // Claim and revive ask for the same kind of video, and gameState is what tells them apart.
  EXPECT_EQ(CommonInfo::gameState, GameState::ClaimReward);
  EXPECT_EQ(ads->Take(), (std::vector<std::string>{"ShowRwewardedAds"}));
  hud.ui->GiveReward();  // the watched video pays through the ad manager
  EXPECT_EQ(SavedKeys::Read(engine, SavedKeys::Coins), 430);
  EXPECT_EQ(hud.coinsTexts[0]->text, "430");
}

TEST_F(UIManagerScreensTest, ClaimButtonStaysHiddenWithoutAReadyVideo) {
  OpenHud();
  AddAds(false);
  hud.ui->GameWin();
  EXPECT_FALSE(hud.claimButton->activeSelf());
  // The fake survives scene loads, so the pointer is cleared by hand to open the next interface
  // without an ad manager.
  AdManager::instance = nullptr;
  OpenHud();
  hud.ui->GameWin();
  EXPECT_FALSE(hud.claimButton->activeSelf());
  // Starting from a known state lets a change by either button show up below.
  CommonInfo::gameState = GameState::Nothing;
  hud.ui->ClaimButtonClick();
  hud.ui->ReviveButtonClick();
  EXPECT_EQ(CommonInfo::gameState, GameState::Nothing) << "without ads both buttons do nothing";
}

TEST_F(UIManagerScreensTest, ReviveAcceptedAndRewardedHealsAndKeepsLaterOffers) {
  OpenHud();
  test::FakeAdManager* ads = AddAds(true);
  player->health = 8;
  // The display is told about health separately from the player. At 8 with a video ready it opens
  // the offer and starts the pulse.
  hud.ui->SetHealthValues(8);
  ASSERT_TRUE(hud.revivePanel->activeSelf());
  hud.ui->ReviveButtonClick();
  EXPECT_EQ(CommonInfo::gameState, GameState::Revive);
  EXPECT_TRUE(hud.revivePanel->activeSelf()) << "open while the video plays";
  EXPECT_EQ(ads->Take(), (std::vector<std::string>{"ShowRwewardedAds"}));
  // Stands for the end of the video. It adds 90 points (8 + 90 = 98), closes the panel, lets time
  // run and stops the pulse.
  hud.ui->ResetHealthRewarded();
  EXPECT_FALSE(hud.revivePanel->activeSelf());
  EXPECT_EQ(engine.clock().timeScale(), 1);
  EXPECT_FLOAT_EQ(player->health, 98);
  EXPECT_FALSE(hud.healthAnimator->GetBool("Pluse"));
  hud.ui->SetHealthValues(7);
  EXPECT_TRUE(hud.revivePanel->activeSelf()) << "accepting does not end the offers";
}

TEST_F(UIManagerScreensTest, ReviveHealsUpToTheMaximumAndNeverADeadPlayer) {
  OpenHud();
  player->health = 30;
  hud.ui->ResetHealthRewarded();
  // 30 + 90 would be 120, so the maximum of 100 holds.
  EXPECT_FLOAT_EQ(player->health, 100);
  // Half a point already counts as dead here, so the health is left as it is.
  player->health = 0.5f;
  hud.ui->ResetHealthRewarded();
  EXPECT_FLOAT_EQ(player->health, 0.5f);
}

TEST_F(UIManagerScreensTest, HomeHidesTheBannerResetsTheCountersAndLoadsByName) {
  OpenHud();
  test::FakeAdManager* ads = AddAds(false);
  // The counters start above zero so that the reset can be seen; levelToLoad is the chosen level
  // and has to outlive it.
  CommonInfo::frindlyAlive = 2;
  CommonInfo::bombsToDiffuse = 1;
  CommonInfo::levelToLoad = 3;
  hud.ui->HomeButtonClick("MainMenu");
  EXPECT_TRUE(hud.loadingPanel->activeSelf());
  EXPECT_EQ(CommonInfo::frindlyAlive, 0);
  EXPECT_EQ(CommonInfo::bombsToDiffuse, 0);
  EXPECT_EQ(CommonInfo::levelToLoad, 3);
  EXPECT_EQ(ads->Take(), (std::vector<std::string>{"HideGamePlayBanner", "ShowLoadingBanners"}));
  // The load takes effect in the next frame, which is why the banner calls and counters are
  // checked before it.
  Frames(1);
  EXPECT_EQ(engine.activeScene().name(), "MainMenu");
}

TEST_F(UIManagerScreensTest, RestartReloadsTheSceneByIndexWithoutBannerCalls) {
  OpenHud();
  test::FakeAdManager* ads = AddAds(false);
  CommonInfo::enemiesAliveForSpawner = 4;
  // Kept only to compare addresses; it must not be followed after the reload, since its scene is
  // gone.
  UIManager* before = hud.ui;
  hud.ui->RestartButtonClick();
  EXPECT_EQ(CommonInfo::enemiesAliveForSpawner, 0);
  EXPECT_TRUE(ads->Take().empty());
  Frames(1);
  EXPECT_EQ(engine.activeScene().name(), "QuickMatch");
  EXPECT_NE(hud.ui, before) << "a fresh scene";
  EXPECT_EQ(CommonInfo::levelToLoad, 0);
}

TEST_F(UIManagerScreensTest, NextInAQuickMatchPlaysTheNextLevelOfTheSameScene) {
  CommonInfo::levelToLoad = 2;
  CommonInfo::levelToUnlock = 4;
  OpenHud();
  hud.ui->GameWin();
  // The win screen has stopped the clock by now, so the scene that Next loads starts from a time
  // scale of 0.
  Seconds(2);
  hud.ui->NextButtonClick();
  // Both numbers go up by one, 2 to 3 and 4 to 5. The scene stays the same because the level is
  // chosen by number.
  EXPECT_EQ(CommonInfo::levelToLoad, 3);
  EXPECT_EQ(CommonInfo::levelToUnlock, 5);
  Frames(1);
  EXPECT_EQ(engine.activeScene().name(), "QuickMatch");
  EXPECT_EQ(engine.clock().timeScale(), 1) << "the new interface runs time again";
}

TEST_F(UIManagerScreensTest, NextInTeamMatchesGoesOnInSurvivalAndHomeOtherwise) {
  struct Case {
    bool survival;
    const char* scene;
    int wave;
  };
  for (Case c : {Case{true, "QuickMatch", 3}, Case{false, "MainMenu", 2}}) {
    SCOPED_TRACE(c.scene);
    CommonInfo::currentWave = 2;
    CommonInfo::levelToLoad = 0;
    OpenHud();
    test::FakeAdManager* ads = AddAds(false);
    // A TDMManager in the scene makes Next follow the team match rules: survival raises the wave
    // from 2 to 3 and loads the same scene, any other match leaves the wave and goes to the menu.
    // In both cases levelToLoad stays 0.
    auto* team = engine.CreateObject("TDM")->AddComponent<TDMManager>();
    team->survivalMode = c.survival;
    TDMManager::instance = team;
    hud.ui->NextButtonClick();
    EXPECT_EQ(CommonInfo::currentWave, c.wave);
    EXPECT_EQ(CommonInfo::levelToLoad, 0);
    EXPECT_EQ(ads->Take().empty(), c.survival) << "only the load by name changes banners";
    Frames(1);
    EXPECT_EQ(engine.activeScene().name(), c.scene);
    // The fake is kept across loads, so it has to be destroyed before the next round adds its own;
    // the frame after it lets the removal happen.
    Engine::Current()->Destroy(&ads->gameObject());
    Frames(1);
  }
}

}  // namespace
}  // namespace gw
