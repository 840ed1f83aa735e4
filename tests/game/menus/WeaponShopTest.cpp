// The weapon shop of the main menu: the weapon table, categories, weapon buttons, showing and
// hiding the models with their waits, and the light modes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actors/WeaponRotatorZone.h"
#include "game/menus/MainMenuManager.h"
#include "tests/game/menus/MenuSceneFixture.h"

namespace gw {
namespace {

// Models are looked up by weapon name and buttons by their position in the listed category, so
// Shown and Press take different keys. The weapon table in CommonInfo is shared by successive
// menus: a second OpenMenu in a test meets the table of the first.
class WeaponShopTest : public ::testing::Test, public test::MenuSceneFixture {
 protected:
  MainMenuManager& menu() { return *rig.menu; }
  bool Shown(const std::string& weapon) { return rig.models.at(weapon)->activeSelf(); }
  bool Locked(GameObject* button) { return button->Find("lock")->activeSelf(); }
  void Press(size_t weaponButton) {
    rig.WeaponButtons().at(weaponButton)->GetComponent<Button>()->Click();
  }
  // Which of select, buy, price and video are on.
  std::vector<bool> Layout() {
    return {rig.selectButton->activeSelf(), rig.buyButton->activeSelf(),
            rig.pricePanel->activeSelf(), rig.watchAdButton->activeSelf()};
  }
  // Dereferences the shared table, so a menu must have been opened first.
  std::vector<std::string> TableNames() {
    std::vector<std::string> names;
    for (const WeaponInfo& w : *CommonInfo::weapons) names.push_back(w.weaponName);
    return names;
  }
};

const std::vector<bool> kUnlockedLayout = {true, false, false, false};

TEST_F(WeaponShopTest, TheFirstMenuFillsTheWeaponTableAndUnlocksTheFreeWeapons) {
  // The table is shared state: if it were already filled, the test would not show that this menu
  // fills it.
  ASSERT_FALSE(CommonInfo::weapons);
  OpenMenu();
  ASSERT_TRUE(CommonInfo::weapons);
  EXPECT_EQ(TableNames(), (std::vector<std::string>{"Pistol", "Revolver", "AK47", "M4", "Famas",
                                                    "Sniper", "Minigun"}));
  // Free is a price of 0 or less, in every category, shown or not.
  for (const char* name : {"Pistol", "AK47", "Minigun"})
    EXPECT_EQ(store.GetInt(name, 0), 1) << name;
  // Looks for a missing key, since reading with a default of 0 could not tell a stored 0 from
  // nothing stored.
  for (const char* name : {"Revolver", "M4", "Famas", "Sniper"})
    EXPECT_FALSE(store.HasKey(name)) << name;
}

TEST_F(WeaponShopTest, LaterMenusLeaveTheWeaponTableAlone) {
  OpenMenu();
  OpenMenu([](MainMenuManager& m) {
    m.categories.push_back({"Extra", {test::ShopWeapon("Laser", 7, 0)}});
  });
  // The shop now holds eight weapons but the table keeps its seven, so Laser misses the unlocking
  // that comes with filling it. Listing category 3 makes up for that, as Laser is free.
  EXPECT_EQ(CommonInfo::weapons->size(), 7u);
  EXPECT_FALSE(store.HasKey("Laser")) << "only listing it in the shop unlocks it";
  menu().SetCategory(3);
  EXPECT_EQ(store.GetInt("Laser", 0), 1);
}

TEST_F(WeaponShopTest, TheFirstCategoryIsListedAtStartUpWithoutShowingAModel) {
  OpenMenu();
  std::vector<GameObject*> buttons = rig.WeaponButtons();
  ASSERT_EQ(buttons.size(), 2u);
  const char* names[] = {"Pistol", "Revolver"};
  for (size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i]->name, std::to_string(i));
    EXPECT_EQ(buttons[i]->Find("Text")->GetComponent<Text>()->text, names[i]);
    EXPECT_EQ(buttons[i]->Find("icon")->GetComponent<Image>()->sprite,
              Sprite(std::string(names[i]) + "Icon"));
  }
  EXPECT_FALSE(Locked(buttons[0])) << "a free weapon is never locked, even on the first launch";
  EXPECT_TRUE(Locked(buttons[1]));
  for (const auto& [name, model] : rig.models) EXPECT_FALSE(model->activeSelf()) << name;
  EXPECT_EQ(rig.categoryImages[0]->color, (Color{1, 1, 0, 1}));
  EXPECT_EQ(rig.categoryImages[1]->color, (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(WeaponShopTest, ChoosingACategoryListsItsWeaponsAndShowsTheFirst) {
  OpenMenu();
  // Turns the Pistol's model on, so that the change of category has a model to hide.
  menu().ShowWeapon();
  ASSERT_TRUE(Shown("Pistol"));
  menu().SetCategory(2);
  EXPECT_FALSE(Shown("Pistol"));
  EXPECT_TRUE(Shown("Sniper"));
  EXPECT_EQ(menu().currentCategoryIndex, 2);
  EXPECT_EQ(menu().currentWeaponIndex, 0);
  for (size_t i = 0; i < rig.categoryImages.size(); ++i)
    EXPECT_EQ(rig.categoryImages[i]->color,
              i == 2 ? (Color{1, 1, 0, 1}) : (Color{0.5f, 0.5f, 0.5f, 1}));
  std::vector<GameObject*> buttons = rig.WeaponButtons();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0]->Find("Text")->GetComponent<Text>()->text, "Sniper");
  // ChildCount looks at the list object itself, so it would also count old buttons that were not
  // removed: 4 instead of 2 here.
  Frames(1);
  EXPECT_EQ(rig.weaponList->ChildCount(), 2u) << "the old buttons are gone after the frame";
}

TEST_F(WeaponShopTest, ACategoryThatDoesNotExistChangesNothing) {
  OpenMenu();
  menu().ShowWeapon();
  // With three categories the valid indexes are 0 to 2, so 3 is the first one past the end.
  for (int32_t index : {-1, 3, 100}) {
    // Cleared on each pass, so the single line counted belongs to this refusal alone.
    log.Clear();
    menu().SetCategory(index);
    EXPECT_EQ(menu().currentCategoryIndex, 0);
    EXPECT_TRUE(Shown("Pistol"));
    EXPECT_EQ(log.Lines().size(), 1u);
  }
}

TEST_F(WeaponShopTest, PressingAWeaponButtonShowsThatWeapon) {
  OpenMenu();
  menu().SetCategory(1);
  Press(1);
  EXPECT_FALSE(Shown("AK47"));
  EXPECT_TRUE(Shown("M4"));
  EXPECT_EQ(menu().currentWeaponIndex, 1);
  EXPECT_FLOAT_EQ(rig.statSliders[0]->value(), 15.0f);
  EXPECT_FLOAT_EQ(rig.statSliders[1]->value(), 20.0f);
  EXPECT_FLOAT_EQ(rig.statSliders[2]->value(), 30.0f);
  EXPECT_FLOAT_EQ(rig.statSliders[3]->value(), 40.0f);
  EXPECT_EQ(rig.priceText->text, "1200");
  // M4 is locked and has a price, so buy and price are on. The scene has no ad manager, so the
  // video button stays off.
  EXPECT_EQ(Layout(), (std::vector<bool>{false, true, true, false}));
  Press(0);
  EXPECT_EQ(Layout(), kUnlockedLayout);
  EXPECT_EQ(rig.priceText->text, "0");
}

TEST_F(WeaponShopTest, TheButtonOfTheShownWeaponIsMarkedSelected) {
  OpenMenu();
  // Fetches the buttons on each call, because SetCategory replaces them and pointers kept from
  // before would refer to the old list.
  auto marked = [this] {
    std::vector<bool> on;
    for (GameObject* button : rig.WeaponButtons())
      on.push_back(button->Find("selected")->activeSelf());
    return on;
  };
  EXPECT_EQ(marked(), (std::vector<bool>{true, false}));
  Press(1);
  EXPECT_EQ(marked(), (std::vector<bool>{false, true}));
  menu().SetCategory(1);
  EXPECT_EQ(marked(), (std::vector<bool>{true, false, false})) << "a new list marks its first";
  menu().ProcessWeapons(2);
  EXPECT_EQ(marked(), (std::vector<bool>{false, false, true}));
}

TEST_F(WeaponShopTest, TheShownModelIsTheOneTheDragZoneTurns) {
  WeaponRotatorZone* zone = nullptr;
  // Builds the scene by hand instead of through OpenMenu, to place the drag zone beside the menu
  // rig.
  Open([this, &zone](test::SceneBuild& b) {
    rig = test::MenuRig::Build(b, {});
    zone = b.With<WeaponRotatorZone>("WeaponRotatorZone");
  });
  menu().SetCategory(1);
  EXPECT_EQ(zone->currentWeapon.Get(), rig.models.at("AK47"));
  Press(1);
  EXPECT_EQ(zone->currentWeapon.Get(), rig.models.at("M4"));
}

TEST_F(WeaponShopTest, TheVideoButtonShowsOnlyWhenAVideoIsReadyAtThatMoment) {
  test::FakeAdManager* ads = AddAds(true);
  OpenMenu();
  menu().SetCategory(1);
  Press(1);
  EXPECT_TRUE(rig.watchAdButton->activeSelf());
  EXPECT_EQ(rig.watchAdTimesText->text, "3");

  // Readiness is asked for when a weapon is shown: M4 left the button on, so Famas has to turn it
  // off, while the count still changes from 3 to 1.
  ads->rewardReady = false;
  Press(2);
  EXPECT_FALSE(rig.watchAdButton->activeSelf());
  EXPECT_EQ(rig.watchAdTimesText->text, "1");
  ads->rewardReady = true;
  Frames(10);
  EXPECT_FALSE(rig.watchAdButton->activeSelf()) << "it does not appear by itself";
}

TEST_F(WeaponShopTest, WithoutAnAdManagerTheVideoButtonAndCountKeepTheirState) {
  OpenMenu();
  menu().SetCategory(1);
  // Both are set by hand to a state that an update would disturb: M4 needs three videos, so the
  // text would turn into 3.
  rig.watchAdButton->SetActive(true);
  rig.watchAdTimesText->SetText("earlier");
  Press(1);
  EXPECT_TRUE(rig.watchAdButton->activeSelf());
  EXPECT_EQ(rig.watchAdTimesText->text, "earlier");
}

TEST_F(WeaponShopTest, ShowingAndHidingWithAWaitActWhenTheWaitEnds) {
  OpenMenu();
  menu().ShowWeapon(0.5f);
  // The flag goes up at once, not when the model appears after the wait.
  EXPECT_TRUE(menu().isEnterWeaponPanel);
  Seconds(0.4);
  EXPECT_FALSE(Shown("Pistol"));
  Seconds(0.2);
  EXPECT_TRUE(Shown("Pistol"));

  // A hide and a show that overlap each act when their own wait ends; the hide takes the weapon
  // current at that moment.
  menu().HideWeapon(0.5f);
  // Counted from here, the show is due at 0.2 seconds and the hide at 0.5. Press(1) at 0.1 makes
  // the Revolver current, the show leaves it on, and the check at 0.6 finds the Revolver hidden,
  // not the Pistol.
  menu().ShowWeapon(0.2f);
  Seconds(0.1);
  Press(1);
  EXPECT_FALSE(Shown("Pistol"));
  EXPECT_TRUE(Shown("Revolver"));
  Seconds(0.2);
  EXPECT_TRUE(Shown("Revolver"));
  Seconds(0.3);
  EXPECT_FALSE(Shown("Revolver"));
}

TEST_F(WeaponShopTest, TheShopBackButtonShowsTheWeaponAgainOnlyInsideTheWeaponPanel) {
  OpenMenu();
  menu().ShopBackButton();
  Seconds(0.5);
  EXPECT_FALSE(Shown("Pistol"));

  // Enters the weapon panel, which the back button depends on; the two frames let the zero wait
  // run out.
  menu().ShowWeapon(0.0f);
  Frames(2);
  menu().HideWeapon();
  menu().ShopBackButton();
  // The model returns after a wait that ends between 0.25 and 0.35 seconds from the back button.
  Seconds(0.25);
  EXPECT_FALSE(Shown("Pistol"));
  Seconds(0.1);
  EXPECT_TRUE(Shown("Pistol"));

  menu().HideWeapon();
  // Leaves the panel, so the same press that showed the Pistol above now does nothing.
  menu().BackWeaponPanel();
  EXPECT_FALSE(menu().isEnterWeaponPanel);
  menu().ShopBackButton();
  Seconds(0.5);
  EXPECT_FALSE(Shown("Pistol"));
}

TEST_F(WeaponShopTest, TheLightModesSwitchCamerasLightAndCanvas) {
  OpenMenu();
  // The canvas camera takes the place of the main camera, and the canvas is drawn through it.
  // SetNormalLight has to undo each of these parts, including the canvas's reference to its
  // camera.
  menu().WeaponModeLight();
  EXPECT_EQ(rig.canvas->renderMode, RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(rig.canvas->worldCamera.Get(), rig.canvasCamera);
  EXPECT_FALSE(rig.mainCam->activeSelf());
  EXPECT_TRUE(rig.canvasCamera->gameObject().activeSelf());
  EXPECT_TRUE(rig.sunLight->activeSelf());
  menu().SetNormalLight();
  EXPECT_EQ(rig.canvas->renderMode, RenderMode::ScreenSpaceOverlay);
  EXPECT_FALSE(rig.canvas->worldCamera);
  EXPECT_TRUE(rig.mainCam->activeSelf());
  EXPECT_FALSE(rig.canvasCamera->gameObject().activeSelf());
  EXPECT_FALSE(rig.sunLight->activeSelf());
}

TEST_F(WeaponShopTest, AnEmptyCategoryShowsNothingAndBreaksNothing) {
  OpenMenu([](MainMenuManager& m) { m.categories.push_back({"Empty", {}}); });
  // Category 3 exists but holds no weapon, so the current weapon index points at nothing and the
  // handlers below must cope with that.
  menu().SetCategory(3);
  EXPECT_TRUE(rig.WeaponButtons().empty());
  menu().ShowWeapon();
  menu().HideWeapon();
  menu().SelectWeaponButtonClick();
  menu().BuyWeaponButtonClick();
  menu().SetOKRewardedWeapons();
  EXPECT_FALSE(store.HasKey("currentWeapon"));
}

}  // namespace
}  // namespace gw
