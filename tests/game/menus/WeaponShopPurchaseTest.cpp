// Choosing, buying and unlocking by videos in the weapon shop of the main menu.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/MainMenuManager.h"
#include "tests/game/menus/MenuSceneFixture.h"

namespace gw {
namespace {

// The fixture's store outlives a single OpenMenu call, so a test can put coins in it before the
// menu opens, or open the menu twice to check what a restart keeps.
class WeaponShopPurchaseTest : public ::testing::Test, public test::MenuSceneFixture {
 protected:
  MainMenuManager& menu() { return *rig.menu; }
  // Opens the shop on one weapon, as the player does.
  void ShowShopWeapon(int32_t category, size_t weapon) {
    // The category has to come first, because SetCategory rebuilds the button list that the weapon
    // position indexes. A position past the end of that list throws from at().
    menu().SetCategory(category);
    rig.WeaponButtons().at(weapon)->GetComponent<Button>()->Click();
  }
  bool LockShownOn(size_t weapon) {
    return rig.WeaponButtons().at(weapon)->Find("lock")->activeSelf();
  }
};

// Both weapons sit at position 0 of their category, yet 4 and 15 must be stored; a menu that saved
// the position would store 0 twice.
TEST_F(WeaponShopPurchaseTest, ChoosingStoresTheGameplayIndexNotThePosition) {
  OpenMenu();
  ShowShopWeapon(1, 0);
  menu().SelectWeaponButtonClick();
  EXPECT_EQ(store.GetInt("currentWeapon", -1), 4);
  ShowShopWeapon(0, 0);
  menu().SelectWeaponButtonClick();
  EXPECT_EQ(store.GetInt("currentWeapon", -1), 15);
}

struct PurchaseCase {
  int32_t coins;
  bool bought;
  int32_t coinsAfter;
};

// The Revolver costs 300, so 300 coins leave 0, 1000 leave 700, and 299 stay 299 because one coin
// is missing.
TEST_F(WeaponShopPurchaseTest, AWeaponIsBoughtOnlyWithAtLeastItsPrice) {
  const PurchaseCase cases[] = {
      {300, true, 0}, {299, false, 299}, {1000, true, 700}, {0, false, 0}};
  for (const PurchaseCase& c : cases) {
    SCOPED_TRACE("coins " + std::to_string(c.coins));
    // A fresh store per row keeps the Revolver bought in the 300 row from counting as owned in the
    // 299 row.
    store = MemoryStore();
    store.SetInt("coins", c.coins);
    OpenMenu();
    ShowShopWeapon(0, 1);
    menu().BuyWeaponButtonClick();
    EXPECT_EQ(store.GetInt("coins", -1), c.coinsAfter);
    EXPECT_EQ(store.GetInt("Revolver", 0), c.bought ? 1 : 0);
    EXPECT_EQ(rig.coinsTexts[0]->text, std::to_string(c.coinsAfter));
    EXPECT_EQ(LockShownOn(1), !c.bought);
    EXPECT_EQ(menu().isEnterWeaponPanel, c.bought);
  }
}

TEST_F(WeaponShopPurchaseTest, AfterAPurchaseTheSameWeaponSwitchesToTheChooseButton) {
  store.SetInt("coins", 300);
  OpenMenu();
  ShowShopWeapon(0, 1);
  menu().BuyWeaponButtonClick();
  EXPECT_EQ(menu().currentWeaponIndex, 1);
  EXPECT_FALSE(LockShownOn(1)) << "the lock goes at once";
  EXPECT_FALSE(rig.buyButton->activeSelf()) << "and so does the buy button of an owned weapon";
  // The panel switches after a short wait: the choose button is still off 0.25 seconds after the
  // purchase and on at 0.35, while the buy button went at once.
  Seconds(0.25);
  EXPECT_FALSE(rig.selectButton->activeSelf());
  Seconds(0.1);
  EXPECT_FALSE(rig.buyButton->activeSelf());
  EXPECT_TRUE(rig.selectButton->activeSelf());
  EXPECT_TRUE(rig.models.at("Revolver")->activeSelf());
}

TEST_F(WeaponShopPurchaseTest, TooFewCoinsBuyNothingAndSaySo) {
  store.SetInt("coins", 299);
  OpenMenu();
  ShowShopWeapon(0, 1);
  EXPECT_EQ(rig.shownWeaponNameText->text, "Revolver") << "the detail panel names the weapon";
  EXPECT_FALSE(rig.notEnoughCoinsMessage->activeSelf());
  menu().BuyWeaponButtonClick();
  EXPECT_TRUE(rig.notEnoughCoinsMessage->activeSelf());
  EXPECT_EQ(store.GetInt("coins", -1), 299);
  EXPECT_EQ(store.GetInt("Revolver", 0), 0);
  Seconds(1.5);
  menu().BuyWeaponButtonClick();  // a second try starts the notice's time again
  // The notice is still on 1.9 seconds after the second click, 3.4 after the first, and gone at
  // 2.1. Left on the first click's time, it would have vanished during this wait.
  Seconds(1.9);
  EXPECT_TRUE(rig.notEnoughCoinsMessage->activeSelf());
  Seconds(0.2);
  EXPECT_FALSE(rig.notEnoughCoinsMessage->activeSelf());
  menu().BuyWeaponButtonClick();
  ShowShopWeapon(0, 0);
  EXPECT_FALSE(rig.notEnoughCoinsMessage->activeSelf()) << "another weapon: the notice goes";
  EXPECT_EQ(rig.shownWeaponNameText->text,
            rig.WeaponButtons().at(0)->Find("Text")->GetComponent<Text>()->text);
}

// A second click while the panel switches (the window's double click) was charged again.
TEST_F(WeaponShopPurchaseTest, AnOwnedWeaponIsNeverChargedAgain) {
  // Enough for three purchases at 300: a second charge would leave 400, a third 100.
  store.SetInt("coins", 1000);
  OpenMenu();
  ShowShopWeapon(0, 1);
  menu().BuyWeaponButtonClick();
  Seconds(0.15);
  EXPECT_FALSE(rig.buyButton->activeSelf()) << "nothing left to click in the window";
  // Calls the handler directly although the button is hidden, so the refusal must come from the
  // handler itself and not from the button's state.
  menu().BuyWeaponButtonClick();
  Seconds(1);
  menu().BuyWeaponButtonClick();
  EXPECT_EQ(store.GetInt("coins", -1), 700);
  EXPECT_EQ(rig.coinsTexts[0]->text, "700");
}

// Subtracting a price of -5 would raise 10 coins to 15, so the balance must not move.
TEST_F(WeaponShopPurchaseTest, BuyingAFreeWeaponNeverPaysThePlayer) {
  store.SetInt("coins", 10);
  OpenMenu();
  ShowShopWeapon(2, 1);  // Minigun, priced -5
  menu().BuyWeaponButtonClick();
  EXPECT_EQ(store.GetInt("coins", -1), 10);
  EXPECT_EQ(store.GetInt("Minigun", 0), 1);
}

TEST_F(WeaponShopPurchaseTest, TheVideoButtonAsksForAWeaponVideoOnlyWithAnAdManager) {
  OpenMenu();
  CommonInfo::gameState = GameState::Nothing;
  menu().WatchAdToUnlcokWeaponButton();
  EXPECT_EQ(CommonInfo::gameState, GameState::Nothing);
  // The manager is added after the menu opened, so the menu cannot rely on what it found at
  // start-up.
  test::FakeAdManager* ads = AddAds(true);
  ads->Take();
  menu().WatchAdToUnlcokWeaponButton();
  EXPECT_EQ(CommonInfo::gameState, GameState::UnlockWeapon);
  EXPECT_EQ(ads->Take(), (std::vector<std::string>{"ShowRwewardedAds"}));
}

TEST_F(WeaponShopPurchaseTest, AWeaponNeedingThreeVideosCountsDownAcrossARestart) {
  AddAds(true);
  OpenMenu();
  ShowShopWeapon(2, 0);  // Sniper, three videos
  EXPECT_EQ(rig.watchAdTimesText->text, "3");
  menu().SetOKRewardedWeapons();
  EXPECT_EQ(rig.watchAdTimesText->text, "2");
  EXPECT_EQ(store.GetInt("rewardedWeaponsSniper", -1), 2);

  // The application starts again.
  OpenMenu();
  // The new menu starts on its first category, so the Sniper must be shown again before its stored
  // count of 2 can be read.
  ShowShopWeapon(2, 0);
  EXPECT_EQ(rig.watchAdTimesText->text, "2");
  menu().SetOKRewardedWeapons();
  EXPECT_EQ(rig.watchAdTimesText->text, "1");
  EXPECT_EQ(store.GetInt("Sniper", 0), 0);
  EXPECT_TRUE(LockShownOn(0));
  // Third video: the count goes from 1 to 0, which unlocks the weapon and enters the panel as a
  // purchase does.
  menu().SetOKRewardedWeapons();
  EXPECT_EQ(rig.watchAdTimesText->text, "0");
  EXPECT_EQ(store.GetInt("Sniper", 0), 1);
  EXPECT_FALSE(LockShownOn(0));
  EXPECT_TRUE(menu().isEnterWeaponPanel);
  Seconds(0.35);
  EXPECT_TRUE(rig.selectButton->activeSelf());
  EXPECT_FALSE(rig.watchAdButton->activeSelf());
}

// One video takes the count from 0 to -1, so a weapon has to unlock at zero or below and not at
// exactly zero.
TEST_F(WeaponShopPurchaseTest, AWeaponNeedingNoVideosUnlocksAfterOne) {
  OpenMenu([](MainMenuManager& m) {
    m.categories[0].weaponInfos.push_back(test::ShopWeapon("Flare", 3, 50, 0));
  });
  ShowShopWeapon(0, 2);
  menu().SetOKRewardedWeapons();
  EXPECT_EQ(store.GetInt("rewardedWeaponsFlare", 99), -1);
  EXPECT_EQ(store.GetInt("Flare", 0), 1);
}

TEST_F(WeaponShopPurchaseTest, AVideoCountsForTheWeaponShownWhenItEnds) {
  OpenMenu();
  ShowShopWeapon(1, 1);  // M4: the video is asked for here
  ShowShopWeapon(1, 2);  // Famas is shown when the video ends
  // The call names no weapon, so the video counts for the current one. Famas needs a single video
  // and unlocks at once.
  menu().SetOKRewardedWeapons();
  EXPECT_FALSE(store.HasKey("rewardedWeaponsM4"));
  EXPECT_EQ(store.GetInt("Famas", 0), 1);
}

}  // namespace
}  // namespace gw
