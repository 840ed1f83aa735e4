/*
 * Drives the main menu as its buttons and sliders would and checks the effects outside it: stored
 * settings, shared match settings, ad requests, scene loads and opened addresses. OpenMenu builds
 * a fresh menu scene, so anything its start-up should read, such as stored values or an ad
 * manager, is put in place before that call. Scene loads finish in a later frame, which is why
 * tests run Frames before they look at the active scene. The fake ad manager records the calls it
 * gets, and Take returns and empties that record.
 */
#include "game/menus/MainMenuManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/core/SavedKeys.h"
#include "tests/game/menus/MenuSceneFixture.h"

namespace gw {
namespace {

class MainMenuManagerTest : public ::testing::Test, public test::MenuSceneFixture {
 protected:
  MainMenuManager& menu() { return *rig.menu; }
};

TEST_F(MainMenuManagerTest, StartUpPreparesTheMenuAfterAMatch) {
  // Added before the menu opens, so that the calls made during start-up are recorded.
  test::FakeAdManager* ads = AddAds();
  // What a paused or finished match leaves behind.
  engine.clock().SetTimeScale(0);
  CommonInfo::currentWave = 7;
  CommonInfo::gameState = GameState::Coins;
  platform.SetCursorVisible(false);
  platform.SetCursorLock(CursorLockMode::Locked);
  // Set to true beforehand so that the check below proves the start-up clears it.
  OpenMenu([](MainMenuManager& m) { m.isEnterWeaponPanel = true; });

  EXPECT_EQ(ads->Take(), (std::vector<std::string>{"HideGamePlayBanner", "HideLoadingBanners",
                                                   "ShowMenuBanner", "CheckForADS"}));
  EXPECT_EQ(engine.clock().timeScale(), 1);
  EXPECT_EQ(CommonInfo::currentWave, 1);
  EXPECT_EQ(CommonInfo::gameState, GameState::Nothing);
  EXPECT_FALSE(menu().isEnterWeaponPanel);
  EXPECT_EQ(menu().currentCategoryIndex, 0);
  EXPECT_EQ(menu().currentWeaponIndex, 0);
  EXPECT_EQ(menu().currentPromotionIndex, 0);
  EXPECT_EQ(MainMenuManager::instance.Get(), rig.menu);

  // The loading panel covers the first second, the pointer is freed half a second later.
  EXPECT_TRUE(rig.loadingPanel->activeSelf());
  // The checks fall at 0.95, 1.05 and 1.55 s. The panel must go between the first two, and the
  // pointer must still be hidden at 1.05 s and free at 1.55 s.
  Seconds(0.95);
  EXPECT_TRUE(rig.loadingPanel->activeSelf());
  EXPECT_FALSE(platform.CursorVisible());
  Seconds(0.1);
  EXPECT_FALSE(rig.loadingPanel->activeSelf());
  EXPECT_FALSE(platform.CursorVisible());
  Seconds(0.5);
  EXPECT_TRUE(platform.CursorVisible());
  EXPECT_EQ(platform.CursorLock(), CursorLockMode::None);
}

TEST_F(MainMenuManagerTest, AFreshInstallationShowsTheDefaultsWithoutStoringThem) {
  // A volume other than the default, so that 1.0 below shows that the menu really applied it.
  Engine::Current()->audio().masterVolume = 0.2f;
  OpenMenu();
  EXPECT_FLOAT_EQ(rig.volSlider->value(), 1.0f);
  EXPECT_FLOAT_EQ(Engine::Current()->audio().masterVolume, 1.0f);
  EXPECT_FLOAT_EQ(rig.sensitivitySlider->value(), 3.0f);
  EXPECT_FALSE(rig.autoShootToggle->isOn());
  EXPECT_FALSE(CommonInfo::autoShoot);
  for (Text* text : rig.coinsTexts) EXPECT_EQ(text->text, "0");
  for (Text* text : rig.nameTexts) EXPECT_EQ(text->text, "No Name");
  EXPECT_EQ(rig.killsTexts[0]->text, "Total Kills : 0");
  for (Image* image : rig.avatarImages) EXPECT_EQ(image->sprite, Sprite("avatar0"));
  // Showing a setting is not changing it.
  for (const char* key : {"vol", "sensitivity", "autoShoot", "coins", "playerName"})
    EXPECT_FALSE(store.HasKey(key)) << key;
}

TEST_F(MainMenuManagerTest, StoredSettingsAreShownAndPutInEffect) {
  // None of these values is a default, so each one shown must have come from the store.
  store.SetFloat("vol", 0.4f);
  store.SetFloat("sensitivity", 7.5f);
  store.SetInt("autoShoot", 1);
  store.SetInt("coins", 1234);
  store.SetInt("totalKills", 42);
  OpenMenu();
  EXPECT_FLOAT_EQ(rig.volSlider->value(), 0.4f);
  EXPECT_FLOAT_EQ(Engine::Current()->audio().masterVolume, 0.4f);
  EXPECT_FLOAT_EQ(rig.sensitivitySlider->value(), 7.5f);
  EXPECT_TRUE(rig.autoShootToggle->isOn());
  EXPECT_TRUE(CommonInfo::autoShoot);
  EXPECT_EQ(rig.coinsTexts[1]->text, "1234");
  EXPECT_EQ(rig.killsTexts[0]->text, "Total Kills : 42");
}

TEST_F(MainMenuManagerTest, SettingChangesAreStoredAsTheControlsPassThem) {
  OpenMenu();
  // The toggle's value has to reach both the store, for the next start, and the shared flag, which
  // a match uses.
  menu().AutoShoot(true);
  EXPECT_EQ(store.GetInt("autoShoot", -1), 1);
  EXPECT_TRUE(CommonInfo::autoShoot);
  menu().AutoShoot(false);
  EXPECT_EQ(store.GetInt("autoShoot", -1), 0);
  EXPECT_FALSE(CommonInfo::autoShoot);

  // No clamping: the sliders' own ranges bound what a player can pass.
  menu().SetVol(1.5f);
  EXPECT_FLOAT_EQ(store.GetFloat("vol", -1), 1.5f);
  EXPECT_FLOAT_EQ(Engine::Current()->audio().masterVolume, 1.5f);
  menu().SetSensitivity(0.25f);
  EXPECT_FLOAT_EQ(store.GetFloat("sensitivity", -1), 0.25f);
  EXPECT_FLOAT_EQ(rig.sensitivitySlider->value(), 3.0f) << "nothing else changes in the menu";
}

TEST_F(MainMenuManagerTest, HoldingQPaysAThousandCoinsEveryFrame) {
  store.SetInt("coins", 5);
  OpenMenu();
  Frames(2);
  EXPECT_EQ(store.GetInt("coins", -1), 5);
  engine.input().SetKey("Q", true);
  // Payment is per frame, not per key press: three frames with the key held give 5 + 3 * 1000 =
  // 3005, and the two frames after its release add nothing.
  Frames(3);
  engine.input().SetKey("Q", false);
  Frames(2);
  EXPECT_EQ(store.GetInt("coins", -1), 3005);
  EXPECT_EQ(rig.coinsTexts[0]->text, "3005");
}

TEST_F(MainMenuManagerTest, HoldingQAtTheTopOfTheRangeKeepsTheBalanceThere) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // The first frame still fits and leaves 352 below the maximum. The second would go past it, so
  // the balance stops at the maximum and the remaining frames must leave it there instead of
  // wrapping to a negative number.
  store.SetInt("coins", kMax - 1352);
  OpenMenu();
  engine.input().SetKey("Q", true);
  Frames(4);
  engine.input().SetKey("Q", false);
  EXPECT_EQ(store.GetInt("coins", -1), kMax);
  EXPECT_EQ(rig.coinsTexts[0]->text, std::to_string(kMax));
}

TEST_F(MainMenuManagerTest, CoinTextsShowTheBalanceAsAPlainDecimal) {
  OpenMenu();
  for (int32_t coins : {-20, 0, 1234567}) {
    // Written straight to the store, past the menu, so the texts change only because UpdateCoins
    // reads the balance again.
    store.SetInt("coins", coins);
    menu().UpdateCoins();
    for (Text* text : rig.coinsTexts) EXPECT_EQ(text->text, std::to_string(coins));
  }
}

TEST_F(MainMenuManagerTest, TheModePageShowsTheChosenMonsterKind) {
  OpenMenu();
  // Lists the sprite names in the order of the mode images, so that one comparison also catches
  // two pictures that have changed places.
  auto sprites = [this] {
    std::vector<std::string> names;
    for (Image* image : rig.modeImages) names.push_back(image->sprite.name);
    return names;
  };
  EXPECT_FALSE(menu().isCretureModeTDM);
  EXPECT_EQ(rig.modePage->color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(sprites(), (std::vector<std::string>{"zFFA", "zGG", "zTDM", "zS"}));
  menu().CretureButtonClick();
  EXPECT_TRUE(menu().isCretureModeTDM);
  EXPECT_EQ(rig.modePage->color, (Color{1, 0, 1, 1}));
  EXPECT_EQ(sprites(), (std::vector<std::string>{"cFFA", "cGG", "cTDM", "cS"}));
  menu().ZombieButtonClick();
  EXPECT_FALSE(menu().isCretureModeTDM);
  EXPECT_EQ(sprites(), (std::vector<std::string>{"zFFA", "zGG", "zTDM", "zS"}));
}

TEST_F(MainMenuManagerTest, EveryStartUpOpensTheModePageOnZombies) {
  OpenMenu();
  // Leaves the first menu on creatures; the second must not take that choice over.
  menu().CretureButtonClick();
  OpenMenu();
  EXPECT_FALSE(menu().isCretureModeTDM);
  EXPECT_EQ(rig.modeImages[0]->sprite, Sprite("zFFA"));
}

struct TeamModeCase {
  const char* label;
  // A plain function pointer is enough because the lambdas in the table capture nothing and get
  // the menu as an argument.
  void (*press)(MainMenuManager&);
  bool freeForAll, gunGame, teamDeathMatch, survival;
  int32_t enemiesToKill;
};

TEST_F(MainMenuManagerTest, TheTeamModeButtonsHandTheChoiceToTheTeamScene) {
  const TeamModeCase cases[] = {
      {"free for all", [](MainMenuManager& m) { m.FreeForAllButtonClick(); }, true, false, false,
       false, 20},
      {"gun game", [](MainMenuManager& m) { m.GunGameButtonClick(); }, false, true, false, false,
       12},
      {"team death match", [](MainMenuManager& m) { m.TeamDeathMatchButtonClick(); }, false, false,
       true, false, 40},
      {"survival", [](MainMenuManager& m) { m.SurvivalButtonClick(); }, false, false, false, true,
       40},
  };
  RegisterEmptyScene("TDM");
  test::FakeAdManager* ads = AddAds();
  for (const TeamModeCase& c : cases)
    for (bool creatures : {false, true}) {
      SCOPED_TRACE(std::string(c.label) + (creatures ? ", creatures" : ", zombies"));
      // All four flags start as true, so a button that sets its own flag but forgets to clear the
      // others is caught.
      CommonInfo::freeForAllTDM = CommonInfo::gunGameTDM = CommonInfo::teamDeathMatchTDM =
          CommonInfo::suvivalTDM = true;
      // The previous round ended in the team scene, so each round needs a new menu.
      OpenMenu();
      if (creatures) menu().CretureButtonClick();
      // Drops the calls made at start-up, leaving only those of the button for the comparison
      // below.
      ads->Take();
      c.press(menu());
      EXPECT_EQ(CommonInfo::freeForAllTDM, c.freeForAll);
      EXPECT_EQ(CommonInfo::gunGameTDM, c.gunGame);
      EXPECT_EQ(CommonInfo::teamDeathMatchTDM, c.teamDeathMatch);
      EXPECT_EQ(CommonInfo::suvivalTDM, c.survival);
      EXPECT_EQ(CommonInfo::isCretureModeTDM, creatures);
      EXPECT_EQ(CommonInfo::enemiesToKillTDM, c.enemiesToKill);
      EXPECT_EQ(ads->Take(), (std::vector<std::string>{"HideMenuBanner", "ShowLoadingBanners"}));
      EXPECT_TRUE(rig.loadingPanel->activeSelf());
      Frames(1);
      EXPECT_EQ(engine.activeScene().name(), "TDM");
    }
}

TEST_F(MainMenuManagerTest, LoadLevelWithoutAnAdManagerStillLoads) {
  RegisterEmptyScene("Elsewhere");
  OpenMenu();
  // Waits until the start-up's own loading panel is gone. Otherwise the panel seen after LoadLevel
  // could still be the old one.
  Seconds(1.1);
  ASSERT_FALSE(rig.loadingPanel->activeSelf());
  menu().LoadLevel("Elsewhere");
  EXPECT_TRUE(rig.loadingPanel->activeSelf());
  EXPECT_EQ(engine.activeScene().name(), "MainMenu") << "the load completes in a later frame";
  Frames(1);
  EXPECT_EQ(engine.activeScene().name(), "Elsewhere");
  // The menu went away with its scene, and the shared reference reads as empty instead of pointing
  // at a destroyed object.
  EXPECT_FALSE(MainMenuManager::instance);
}

struct RewardCase {
  void (*press)(MainMenuManager&);
  GameState reward;
};

TEST_F(MainMenuManagerTest, RewardedButtonsAskForAVideoOnlyWithAnAdManager) {
  const RewardCase cases[] = {
      {[](MainMenuManager& m) { m.GetCoinsRewardedButton(); }, GameState::Coins},
      {[](MainMenuManager& m) { m.GetGrenadesRewardedButton(); }, GameState::Grenades},
      {[](MainMenuManager& m) { m.GetMedkitsRewardedButton(); }, GameState::Medkits}};
  OpenMenu();
  for (const RewardCase& c : cases) {
    // Revive is a reward that none of these buttons asks for, so any write by a button would show.
    CommonInfo::gameState = GameState::Revive;
    c.press(menu());
    EXPECT_EQ(CommonInfo::gameState, GameState::Revive) << "no ad manager: nothing happens";
  }
  // Added while the menu is already open, so the buttons must find an ad manager that was not
  // there at start-up.
  test::FakeAdManager* ads = AddAds();
  for (const RewardCase& c : cases) {
    CommonInfo::gameState = GameState::Nothing;
    c.press(menu());
    EXPECT_EQ(CommonInfo::gameState, c.reward);
    // Asked without checking readiness: the ad manager decides.
    EXPECT_EQ(ads->Take(), (std::vector<std::string>{"ShowRwewardedAds"}));
  }
}

TEST_F(MainMenuManagerTest, OnlyWebAddressesAreOpened) {
  OpenMenu();
  for (const char* url : {"https://example.com/page", "http://example.com/"}) {
    menu().OpenLink(url);
    EXPECT_EQ(platform.openedUrls().back(), url);
  }
  // Refusals are recognised by this count staying the same.
  size_t opened = platform.openedUrls().size();
  // The warning says what was refused and why.
  struct Case {
    const char* url;
    const char* line;
  };
  // Some rows give only a part of the warning, which is why the text is searched and not compared
  // whole. In the row with the line break, the break must appear as a question mark, so that an
  // address cannot start a log line of its own.
  for (const Case& c : {
           Case{"", "OpenLink refused to open \"\": the address is empty"},
           Case{"file:///etc/passwd",
                "OpenLink refused to open \"file:///etc/passwd\": only http "
                "and https addresses are opened, and this one is not"},
           Case{"javascript:alert(1)", "only http and https"},
           Case{"ftp://example.com/", "only http and https"},
           Case{"example.com", "only http and https"},
           Case{"intent://scan/#Intent;end", "only http and https"},
           Case{"https://example.com/a b",
                "\"https://example.com/a b\": a web address holds no spaces or control characters"},
           Case{"https://x/\nfake line", "\"https://x/?fake line\": a web address holds no"},
           Case{"https:///path", "the address names no host"},
       }) {
    // Emptied for each address, so that exactly one warning can be asked for.
    log.Clear();
    menu().OpenLink(c.url);
    EXPECT_EQ(platform.openedUrls().size(), opened) << c.url;
    ASSERT_EQ(log.Lines().size(), 1u) << c.url;
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning) << c.url;
    EXPECT_NE(log.Lines()[0].text.find(c.line), std::string::npos) << log.Lines()[0].text;
  }
}

TEST_F(MainMenuManagerTest, QuitEndsTheApplication) {
  OpenMenu();
  EXPECT_FALSE(platform.QuitRequested());
  menu().QuitAPP();
  EXPECT_TRUE(platform.QuitRequested());
}

TEST_F(MainMenuManagerTest, TheInstanceReadsAbsentOnceTheMenuIsGoneAndFollowsTheNextMenu) {
  OpenMenu();
  MainMenuManager* first = rig.menu;
  EXPECT_EQ(MainMenuManager::instance.Get(), first);
  OpenMenu();
  // The old pointer is only compared here and must not be followed, since its menu has been
  // replaced.
  EXPECT_NE(rig.menu, first);
  EXPECT_EQ(MainMenuManager::instance.Get(), rig.menu);
  RegisterEmptyScene("Empty");
  engine.LoadScene("Empty");
  Frames(1);
  EXPECT_FALSE(MainMenuManager::instance);
}

TEST_F(MainMenuManagerTest, TheBannerOperationsOfTheMenuDoNothing) {
  test::FakeAdManager* ads = AddAds();
  OpenMenu();
  // Start-up makes its own banner calls; they are removed so that an empty record means that these
  // two methods asked for nothing.
  ads->Take();
  menu().ShowMenuBanner();
  menu().HideMenuBanner();
  EXPECT_TRUE(ads->Take().empty());
}

}  // namespace
}  // namespace gw
