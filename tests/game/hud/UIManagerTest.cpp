/*
 * Covers the in-level display: health, medkits, weapon, ammunition, kill notices, auto-shoot, the
 * revive offer and the random level sounds. OpenHud builds the scene, and the tests then call the
 * interface as the game would and read its widgets. What the first frame takes from the store or
 * from CommonInfo has to be set before OpenHud. Sounds and notices run on game time, so their
 * tests step the clock in parts chosen to fall just before and just after a change.
 */
#include "game/hud/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/core/SavedKeys.h"
#include "game/match/StoryManager.h"
#include "packages/fps/PlayerController.h"
#include "tests/game/FakeAdManager.h"
#include "tests/game/LevelSceneFixture.h"

namespace gw {
namespace {

WeaponInfo Weapon(const char* name, int gameplayIndex) {
  WeaponInfo w;
  w.weaponName = name;
  // The picture is named after the weapon ("Rifle" gives "RifleIcon"), so a test can tell from the
  // sprite which row was used.
  w.weaponImage = Sprite(std::string(name) + "Icon");
  w.gameplayIndex = gameplayIndex;
  return w;
}

// The interface of a level scene with a player (100 of 100 hit points) beside it.
class UIManagerTest : public ::testing::Test, public test::LevelSceneFixture {
 protected:
  void OpenHud(std::function<void(test::SceneBuild&)> extra = {}) {
    Open([this, extra](test::SceneBuild& b) {
      // Runs before the interface is built, so whatever it adds wakes earlier and is already there
      // in the interface's first frame.
      if (extra) extra(b);
      hud = test::HudRig::Build(b);
      player = b.With<PlayerController>("Player");
      player->gameObject().tag = "Player";
      hud.ui->player = player;
    });
  }

  test::FakeAdManager* AddAds(bool rewardReady) {
    auto* ads = engine.CreateObject("Ads")->AddComponent<test::FakeAdManager>();
    ads->rewardReady = rewardReady;
    AdManager::instance = ads;
    return ads;
  }

  // The animator looks the flag up by this exact spelling.
  bool Pulsing() const { return hud.healthAnimator->GetBool("Pluse"); }

  test::HudRig hud;
  PlayerController* player = nullptr;
};

TEST_F(UIManagerTest, CreationPublishesTheFirstInterfaceAndRestartsTime) {
  // Stopped beforehand, so that the 1 read below must have been set while the scene opened.
  engine.clock().SetTimeScale(0);
  UIManager* second = nullptr;
  OpenHud([&second](test::SceneBuild& b) {
    // Woken first, so it is the one published.
    second = b.With<UIManager>("OtherCanvas");
  });
  // The interface woken later does not replace the one already published, yet it still finds its
  // own audio source, as the next checks show.
  EXPECT_EQ(UIManager::instance.Get(), second);
  EXPECT_EQ(engine.clock().timeScale(), 1);
  EXPECT_EQ(hud.ui->audioSource.Get(), hud.audio);
  EXPECT_EQ(hud.ui->source.Get(), hud.audio);
}

TEST_F(UIManagerTest, InstanceReadsAbsentOnceItsSceneIsGone) {
  OpenHud();
  ASSERT_TRUE(UIManager::instance);
  engine.RegisterScene("Empty", [](Scene&) -> Error { return std::nullopt; });
  engine.LoadScene("Empty");
  // The old scene is left only in this frame. After it the handle tests false instead of pointing
  // at a destroyed object.
  Frames(1);
  EXPECT_FALSE(UIManager::instance);
}

TEST_F(UIManagerTest, FirstFrameHidesTheScreensAndFillsTheDisplayFromAFreshStore) {
  OpenHud();
  for (GameObject* panel :
       {hud.revivePanel, hud.loadingPanel, hud.pausedPanel, hud.gameOverPanel, hud.gameWinPanel})
    EXPECT_FALSE(panel->activeSelf()) << panel->name;
  EXPECT_TRUE(hud.claimButton->activeSelf()) << "only the win decides about the claim button";
  EXPECT_EQ(hud.coinsTexts[0]->text, "0");
  EXPECT_EQ(hud.coinsTexts[1]->text, "0");
  // An empty store stands for 3 medkits and 3 grenades, but for 0 coins.
  EXPECT_EQ(hud.medkitsText->text, "3");
  EXPECT_EQ(hud.grenadeText->text, "3");
  EXPECT_FALSE(hud.ui->closeRevivePanel);
}

TEST_F(UIManagerTest, FirstFrameSetsTheStoredVolume) {
  // Written before the scene opens, because the first frame is what reads it.
  SavedKeys::Write(engine, SavedKeys::Volume, 0.25f);
  OpenHud();
  EXPECT_FLOAT_EQ(engine.audio().masterVolume, 0.25f);
}

TEST_F(UIManagerTest, FirstFrameAsksTheAdManagerToHideBannersAndReload) {
  test::FakeAdManager* ads = nullptr;
  OpenHud([&](test::SceneBuild& b) {
    // Created inside the builder so that it exists when the interface's first frame makes its
    // calls; added afterwards it would record none of them.
    ads = b.With<test::FakeAdManager>("Ads");
    AdManager::instance = ads;
  });
  EXPECT_EQ(ads->Take(), (std::vector<std::string>{"HideGamePlayBanner", "HideLoadingBanners",
                                                   "HideMenuBanner", "CheckForADS"}));
}

TEST_F(UIManagerTest, AutoShootToggleShowsTheSettingWithoutStoringIt) {
  for (bool on : {true, false}) {
    CommonInfo::autoShoot = on;
    OpenHud();
    EXPECT_EQ(hud.autoShootToggle->isOn(), on);
    EXPECT_EQ(CommonInfo::autoShoot, on);
  }
  // AutoShoot is what writes this key, so its absence shows that filling in the toggle did not go
  // that way and save the setting by accident.
  EXPECT_FALSE(store.HasKey("autoShoot"));
}

TEST_F(UIManagerTest, StoryIntroHoldsAutoShootBackUntilSetAutoShoot) {
  CommonInfo::autoShoot = true;
  OpenHud(
      [](test::SceneBuild& b) { StoryManager::instacne = b.With<StoryManager>("StoryManager"); });
  // With a StoryManager in the scene the setting is switched off for the intro. The player's
  // choice is kept in canAutoShoot and still shown by the toggle, and SetAutoShoot puts it back.
  EXPECT_FALSE(CommonInfo::autoShoot);
  EXPECT_TRUE(hud.autoShootToggle->isOn());
  EXPECT_TRUE(hud.ui->canAutoShoot);
  hud.ui->SetAutoShoot();
  EXPECT_TRUE(CommonInfo::autoShoot);
  EXPECT_TRUE(hud.autoShootToggle->isOn());
}

TEST_F(UIManagerTest, AutoShootStoresOneOrZeroAndSwitchesTheSetting) {
  OpenHud();
  hud.ui->AutoShoot(true);
  // The fallback of -1 differs from both stored values, so a key that was not written cannot pass
  // for "off".
  EXPECT_EQ(store.GetInt("autoShoot", -1), 1);
  EXPECT_TRUE(CommonInfo::autoShoot);
  hud.ui->AutoShoot(false);
  EXPECT_EQ(store.GetInt("autoShoot", -1), 0);
  EXPECT_FALSE(CommonInfo::autoShoot);
}

TEST_F(UIManagerTest, HealthShowsOnSliderAndTextInGeneralFormat) {
  struct Case {
    float health;
    const char* text;
    bool pulse;
  };
  // The pulse begins at 30 inclusive: 31 does not start it, 30 does. The text drops trailing zeros
  // and keeps seven significant digits, so 12.3456789 becomes "12.34568".
  const Case cases[] = {{100, "100", false}, {31, "31", false}, {27.5f, "27.5", true},
                        {30, "30", true},    {0, "0", true},    {12.3456789f, "12.34568", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.health);
    // Each row needs a new interface, since a pulse once started stays on and would hide a row
    // that fails to start it.
    OpenHud();
    hud.ui->SetHealthValues(c.health);
    EXPECT_EQ(hud.healthText->text, c.text);
    EXPECT_FLOAT_EQ(hud.healthSlider->value(), c.health);
    EXPECT_EQ(Pulsing(), c.pulse);
  }
}

TEST_F(UIManagerTest, PulseStaysOnWhenHealthRisesAgain) {
  OpenHud();
  hud.ui->SetHealthValues(30);
  // Showing a higher value does not end the pulse; using a medkit does, as a later test shows.
  hud.ui->SetHealthValues(80);
  EXPECT_TRUE(Pulsing());
}

TEST_F(UIManagerTest, ReviveOfferOpensAtLowHealthOnceAVideoIsReady) {
  OpenHud();
  test::FakeAdManager* ads = AddAds(false);
  // Health is low enough but no video is ready. At 11 it is the other way round, and at 8 both
  // conditions hold.
  hud.ui->SetHealthValues(10);
  EXPECT_FALSE(hud.revivePanel->activeSelf()) << "no video ready";
  EXPECT_EQ(engine.clock().timeScale(), 1);
  ads->rewardReady = true;
  hud.ui->SetHealthValues(11);
  EXPECT_FALSE(hud.revivePanel->activeSelf()) << "above 10";
  hud.ui->SetHealthValues(8);
  EXPECT_TRUE(hud.revivePanel->activeSelf());
  EXPECT_EQ(engine.clock().timeScale(), 0);
}

TEST_F(UIManagerTest, DecliningTheReviveOfferEndsEveryLaterOffer) {
  OpenHud();
  AddAds(true);
  hud.ui->SetHealthValues(9);
  ASSERT_TRUE(hud.revivePanel->activeSelf());
  hud.ui->CloseRevivePanel();
  // This flag is what blocks later offers, so even 5 points with a video ready neither open the
  // panel nor stop time.
  EXPECT_TRUE(hud.ui->closeRevivePanel);
  EXPECT_FALSE(hud.revivePanel->activeSelf());
  EXPECT_EQ(engine.clock().timeScale(), 1);
  hud.ui->SetHealthValues(5);
  EXPECT_FALSE(hud.revivePanel->activeSelf());
  EXPECT_EQ(engine.clock().timeScale(), 1);
}

TEST_F(UIManagerTest, NoAdManagerNoReviveOffer) {
  OpenHud();
  hud.ui->SetHealthValues(1);
  EXPECT_FALSE(hud.revivePanel->activeSelf());
}

TEST_F(UIManagerTest, MedkitsHealAHurtPlayerUntilTheStockRunsOut) {
  OpenHud();
  for (int use = 1; use <= 3; ++use) {
    // Hurt again before each use, because a player at full health is refused. Each medkit gives 40
    // + 25 = 65 and the stock goes 2, 1, 0.
    player->health = 40;
    hud.ui->GiveHealth(25);
    EXPECT_FLOAT_EQ(player->health, 65);
    EXPECT_EQ(hud.medkitsText->text, std::to_string(3 - use));
  }
  player->health = 40;
  hud.ui->GiveHealth(25);
  EXPECT_FLOAT_EQ(player->health, 40) << "no medkit left";
  EXPECT_EQ(SavedKeys::Read(engine, SavedKeys::Medkits), 0);
  EXPECT_EQ(hud.medkitsText->text, "0");
}

TEST_F(UIManagerTest, MedkitIsNotCappedAtTheMaximumAndStopsThePulse) {
  OpenHud();
  hud.ui->SetHealthValues(20);
  // SetHealthValues changed only the display, so the player's own health is set here: 95 + 50 =
  // 145. The rewarded revive, by contrast, stops at the maximum.
  player->health = 95;
  hud.ui->GiveHealth(50);
  EXPECT_FLOAT_EQ(player->health, 145);
  EXPECT_EQ(hud.healthText->text, "145");
  EXPECT_FALSE(Pulsing());
}

TEST_F(UIManagerTest, MedkitAtFullHealthTakesNothing) {
  OpenHud();
  hud.ui->GiveHealth(50);
  EXPECT_FLOAT_EQ(player->health, 100);
  // The stock is written only when a medkit is used; no key means the starting stock is untouched.
  EXPECT_FALSE(store.HasKey("medkits"));
}

TEST_F(UIManagerTest, WeaponPictureComesFromTheStoredWeapon) {
  // Two rows share index 15 to show that the search stops at the first. The table has to be set
  // before OpenHud, because the first frame already picks the picture.
  CommonInfo::weapons =
      std::vector<WeaponInfo>{Weapon("Pistol", 3), Weapon("Rifle", 15), Weapon("Rifle2", 15)};
  OpenHud();
  EXPECT_EQ(hud.weaponIcon->sprite.name, "RifleIcon") << "the first row with gameplay index 15";
  hud.ui->SetWeaponInfo(3);
  EXPECT_EQ(hud.weaponIcon->sprite.name, "PistolIcon");
  hud.ui->HideWepaonIcon();
  // No row has index 99, so the old picture stays, but the icon hidden just before is shown again.
  hud.ui->SetWeaponInfo(99);
  EXPECT_TRUE(hud.weaponIcon->gameObject().activeSelf()) << "a failed lookup still shows the icon";
  EXPECT_EQ(hud.weaponIcon->sprite.name, "PistolIcon");
  ASSERT_TRUE(hud.ui->GetWeapon(15));
  EXPECT_EQ(hud.ui->GetWeapon(15)->weaponName, "Rifle");
}

TEST_F(UIManagerTest, WithoutAWeaponTableThePictureStaysAsTheSceneHasIt) {
  OpenHud();
  EXPECT_EQ(hud.weaponIcon->sprite.name, "");
  // An empty table gives no weapon rather than a failure, so callers have to test the result
  // before they use it.
  EXPECT_FALSE(hud.ui->GetWeapon());
}

TEST_F(UIManagerTest, AmmunitionTextAndHiddenIcon) {
  OpenHud();
  hud.ui->SetWeaponAmmoText(27);
  EXPECT_EQ(hud.magText->text, "27");
  hud.ui->HideWepaonIcon();
  EXPECT_FALSE(hud.weaponIcon->gameObject().activeSelf());
  // Hiding the icon clears the ammunition text as well; the 27 must not stay behind.
  EXPECT_EQ(hud.magText->text, "");
}

TEST_F(UIManagerTest, AKillNoticeStaysUpItsFullTimeAfterTheLatestKill) {
  SavedKeys::Write(engine, SavedKeys::PlayerName, "Ana");
  OpenHud();
  hud.ui->SetFrindlyKill("Zombie");
  EXPECT_TRUE(hud.frindlyKillPanel->activeSelf());
  EXPECT_EQ(hud.playerNameText->text, "Ana kill");
  Seconds(0.3);
  // The second kill starts the wait again. A notice lasts about half a second, so counted from the
  // first kill it would be gone well before 0.75 s.
  hud.ui->SetFrindlyKill("Boss");
  EXPECT_EQ(hud.kindText->text, "Boss");
  Seconds(0.45);
  EXPECT_TRUE(hud.frindlyKillPanel->activeSelf())
      << "0.75 s after the first, 0.45 after the second";
  Seconds(0.1);
  EXPECT_FALSE(hud.frindlyKillPanel->activeSelf());
}

TEST_F(UIManagerTest, TheTwoNoticesAreIndependentAndWaitInGameTime) {
  OpenHud();
  hud.ui->SetEnemyKill("Monster kill");
  EXPECT_TRUE(log.Contains("Enemy Kill"));
  Seconds(0.3);
  hud.ui->SetFrindlyKill("Zombie");
  // The enemy notice is now 0.55 s old and gone, the other 0.25 s old and still up. The 2 s with
  // time stopped add nothing, and 0.3 s more bring the second to 0.55 s as well.
  Seconds(0.25);
  EXPECT_FALSE(hud.enemyKillPanel->activeSelf());
  EXPECT_TRUE(hud.frindlyKillPanel->activeSelf());
  engine.clock().SetTimeScale(0);
  Seconds(2);
  EXPECT_TRUE(hud.frindlyKillPanel->activeSelf()) << "time stands still";
  engine.clock().SetTimeScale(1);
  Seconds(0.3);
  EXPECT_FALSE(hud.frindlyKillPanel->activeSelf());
}

TEST_F(UIManagerTest, TimerTextShowsItsArgumentUnchanged) {
  OpenHud();
  for (const char* v : {"1:5", "", "anything"}) {
    hud.ui->TimerLevelText(v);
    EXPECT_EQ(hud.timerText->text, v);
  }
}

// Random level sounds, on the interface's own audio source.
class UIManagerSoundTest : public UIManagerTest {
 protected:
  void SetUp() override {
    // The lengths matter: the steps in the tests below are reckoned from an ambience of 1 s and a
    // win sound of 3 s.
    AudioSystem::RegisterClip("test-ambience", 1.0f);
    AudioSystem::RegisterClip("test-win", 3.0f);
  }
  AudioClipRef Clip(const char* name) { return engine.audio().FindClip(name); }
};

TEST_F(UIManagerSoundTest, NoClipsMeansSilenceAndNoFailure) {
  OpenHud();
  Seconds(2);
  EXPECT_FALSE(hud.audio->isPlaying());
}

TEST_F(UIManagerSoundTest, ClipsPlayOneAtATimeWithThePauseCountedFromTheEnd) {
  OpenHud();
  hud.ui->audioClips = {Clip("test-ambience")};
  // Equal bounds fix the random pause at exactly 2 s.
  hud.ui->minWaitBetweenPlays = hud.ui->maxWaitBetweenPlays = 2;
  Frames(1);
  EXPECT_TRUE(hud.audio->isPlaying()) << "the first clip starts at once";
  EXPECT_EQ(hud.ui->currentClip, Clip("test-ambience"));
  // The pause is drawn when the clip starts but does not run down while it plays, so one frame
  // later it is still the full 2 s.
  EXPECT_FLOAT_EQ(hud.ui->waitTimeCountdown, 2);
  Seconds(1.1);
  EXPECT_FALSE(hud.audio->isPlaying());
  // The clip ended at about 1 s, so the next is due at about 3 s: 2.9 s is still silent and 3.2 s
  // is not. Counted from the start, it would have played at 2 s.
  Seconds(1.8);
  EXPECT_FALSE(hud.audio->isPlaying()) << "2 s after the clip's end, not its start";
  Seconds(0.3);
  EXPECT_TRUE(hud.audio->isPlaying());
}

TEST_F(UIManagerSoundTest, ThePauseStandsStillWhileTimeIsStopped) {
  OpenHud();
  hud.ui->audioClips = {Clip("test-ambience")};
  hud.ui->minWaitBetweenPlays = hud.ui->maxWaitBetweenPlays = 1;
  Frames(1);
  // The clip is over and about 0.9 s of the pause is left. The 3 s with time stopped must not use
  // it up.
  Seconds(1.1);
  engine.clock().SetTimeScale(0);
  Seconds(3);
  EXPECT_FALSE(hud.audio->isPlaying());
  engine.clock().SetTimeScale(1);
  Seconds(1.1);
  EXPECT_TRUE(hud.audio->isPlaying());
}

TEST_F(UIManagerSoundTest, AWinSoundReplacesTheClipAndDelaysTheNextOne) {
  OpenHud();
  hud.ui->audioClips = {Clip("test-ambience")};
  hud.ui->winSound = Clip("test-win");
  hud.ui->minWaitBetweenPlays = hud.ui->maxWaitBetweenPlays = 1;
  Frames(1);
  ASSERT_TRUE(hud.audio->isPlaying());
  // The win sound takes over the source that is playing the ambience, one frame after that clip
  // began.
  hud.ui->GameWin();
  Seconds(2.1);
  ASSERT_EQ(engine.clock().timeScale(), 0) << "the win screen is up";
  engine.clock().SetTimeScale(1);  // only to let the random clips' countdown run again
  // About 2.9 s since the win, just inside its 3 s sound. At 3.5 s the sound is over and the 1 s
  // pause is running; at 4.2 s the ambience is back.
  Seconds(0.8);
  EXPECT_TRUE(hud.audio->isPlaying()) << "the 3 s win sound";
  EXPECT_EQ(hud.audio->clip, Clip("test-win"));
  Seconds(0.6);
  EXPECT_FALSE(hud.audio->isPlaying()) << "the pause drawn with the last clip runs after it";
  Seconds(0.7);
  EXPECT_TRUE(hud.audio->isPlaying());
  EXPECT_EQ(hud.audio->clip, Clip("test-ambience"));
}

}  // namespace
}  // namespace gw
