/*
 * Drives the weapon change panel of UIManager in a scene built in code, with a real weapon
 * inventory behind it. Each test fills CommonInfo::weapons, and where needed the unlock keys,
 * before OpenLevel, since the buttons are made from both while the scene opens. Opening the panel
 * stops the clock, and choosing a weapon or closing the panel starts it again. The tests follow
 * that through the time scale, the panel's active flag and the index of the weapon in hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/runtime/Prefs.h"
#include "engine/runtime/RegisterEngineComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SavedKeys.h"
#include "game/hud/UIManager.h"
#include "game/match/StoryManager.h"
#include "game/match/TDMManager.h"
#include "tests/game/LevelSceneFixture.h"
#include "tests/packages/fps/PlayerRig.h"

namespace gw {
namespace {

// The icon is looked up from the name, so a test can expect Sprite("TalonIcon") for the row called
// Talon without keeping the row.
WeaponInfo Weapon(const std::string& name, int gameplayIndex) {
  WeaponInfo w;
  w.weaponName = name;
  w.weaponImage = Sprite(name + "Icon");
  w.gameplayIndex = gameplayIndex;
  return w;
}

// A level's interface with its weapon change panel (hidden as the scene has it) and a player
// whose inventory has 30 slots.
class WeaponChangePanelTest : public ::testing::Test, public test::LevelSceneFixture {
 protected:
  // The buttons are copied from a template file.
  static void SetUpTestSuite() { RegisterEngineComponents(); }
  // The manager references are static and outlive the fixture, so they are cleared here; a
  // leftover story or team manager could decide whether the next test's panel may open.
  ~WeaponChangePanelTest() override {
    StoryManager::instacne.Reset();
    TDMManager::instance.Reset();
  }

  // The extra step runs before the interface is built, which lets a test put a match manager into
  // the scene ahead of it. The player rig is built after the scene has opened, so the inventory is
  // handed to the interface last, before any button is clicked.
  void OpenLevel(std::function<void(test::SceneBuild&)> extra = {}) {
    Open([this, extra](test::SceneBuild& b) {
      if (extra) extra(b);
      hud = test::HudRig::Build(b);
      panel = b.Object("WeaponPanel", &hud.ui->gameObject());
      parent = b.Object("UnlockWeaponParent", panel);
      hud.ui->weaponPanel = panel;
      hud.ui->unlockWeaponParent = &parent->transform();
      hud.ui->unlockWeaponButton = TemplateRef("TestMenuButton");
    });
    rig = test::PlayerRig::Build(engine, 30);
    hud.ui->weaponInventory = rig.inventory;
  }

  // A button object is named after its weapon's gameplay index, so the child names give both the
  // choice of weapons and their order.
  std::vector<std::string> ButtonNames() const {
    std::vector<std::string> names;
    for (const auto& child : parent->children()) names.push_back(child->name);
    return names;
  }

  test::HudRig hud;
  test::PlayerRig rig;
  GameObject* panel = nullptr;
  GameObject* parent = nullptr;
};

TEST_F(WeaponChangePanelTest, ThePanelHoldsExactlyTheUnlockedWeaponsInTableOrder) {
  CommonInfo::weapons = {Weapon("Talon", 17), Weapon("Harrier", 5), Weapon("Wren", 9),
                         Weapon("Sniper", 23)};
  for (const char* unlocked : {"Talon", "Wren", "Sniper"})
    SavedKeys::WriteUnlocked(engine, unlocked);
  // Replaces the 1 written by the loop above. Harrier has no key at all, so the table covers a
  // missing value, a wrong value and two unlocked rows.
  Prefs::SetInt(engine, "Sniper", 2);  // only exactly 1 is unlocked
  OpenLevel();

  // 17 comes before 9 because the order is that of the table rows, not of the indexes.
  EXPECT_EQ(ButtonNames(), (std::vector<std::string>{"17", "9"}));
  ASSERT_EQ(hud.ui->weaponButtons.size(), 2u);
  GameObject& first = *hud.ui->weaponButtons[0].Get();
  EXPECT_TRUE(first.activeSelf());
  EXPECT_EQ(first.Find("Text")->GetComponent<Text>()->text, "Talon");
  EXPECT_EQ(first.Find("icon")->GetComponent<Image>()->sprite, Sprite("TalonIcon"));
  EXPECT_FALSE(panel->activeSelf()) << "the panel starts hidden";
  EXPECT_EQ(engine.clock().timeScale(), 1);
}

// Runs once with no table and once with a single row. Talon is unlocked in the second pass, so the
// missing button is due to the row count and not to a locked weapon.
TEST_F(WeaponChangePanelTest, ATableOfFewerThanTwoRowsMakesNoButtonAndLeavesThePanel) {
  for (bool withTable : {false, true}) {
    CommonInfo::weapons.reset();
    if (withTable) {
      CommonInfo::weapons = {Weapon("Talon", 17)};
      SavedKeys::WriteUnlocked(engine, "Talon");
    }
    OpenLevel([](test::SceneBuild&) {});
    // Shown by hand because it starts hidden; otherwise a ProcessWeapons that hid the panel could
    // not be told from one that left it alone.
    panel->SetActive(true);
    hud.ui->ProcessWeapons();
    EXPECT_TRUE(ButtonNames().empty()) << withTable;
    EXPECT_TRUE(panel->activeSelf()) << "no closing step runs";
  }
}

TEST_F(WeaponChangePanelTest, ChoosingAWeaponSwitchesToItClosesThePanelAndResumesTime) {
  CommonInfo::weapons = {Weapon("Talon", 17), Weapon("Sniper", 23)};
  SavedKeys::WriteUnlocked(engine, "Talon");
  SavedKeys::WriteUnlocked(engine, "Sniper");
  OpenLevel();
  Seconds(1);  // the stored weapon is in hand
  // The starting index 15 belongs to neither table row, so reaching 23 later can come only from
  // the click.
  ASSERT_EQ(rig.inventory->currentWeaponIndex, 15);

  hud.ui->ChangeWeaponButtonClick();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(engine.clock().timeScale(), 0);
  Frames(3);
  EXPECT_EQ(rig.inventory->currentWeaponIndex, 15) << "the game stands still behind the panel";

  parent->Find("23")->GetComponent<Button>()->Click();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(engine.clock().timeScale(), 1);
  EXPECT_EQ(hud.weaponIcon->sprite, Sprite("SniperIcon")) << "reported at the switch's start";
  // The switch takes scaled time, so it can finish only after the click has resumed the clock; the
  // extra 0.1 s carries the wait past its end.
  Seconds(rig.inventory->switchTime + 0.1);
  EXPECT_EQ(rig.inventory->currentWeaponIndex, 23);
  // -1 is the fallback passed to the read, so this shows that the choice was not saved under the
  // key.
  EXPECT_EQ(Prefs::GetInt(engine, "currentWeapon", -1), -1)
      << "the next level starts with the stored one";
}

TEST_F(WeaponChangePanelTest, CloseHidesThePanelAndResumesTime) {
  CommonInfo::weapons = {Weapon("Talon", 17), Weapon("Sniper", 23)};
  // Neither weapon is unlocked here, so opening and closing do not depend on there being a button.
  OpenLevel();
  hud.ui->ChangeWeaponButtonClick();
  hud.ui->CloseChangeWeaponButtonClick();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(engine.clock().timeScale(), 1);
}

TEST_F(WeaponChangePanelTest, TheChangeIsRefusedInStoryLevelsAndInGunGame) {
  struct Case {
    const char* what;
    std::function<void(test::SceneBuild&)> manager;
    bool refused;
  };
  // The third case is the control: a plain TDMManager must let the panel open, so the gun game
  // refusal comes from the flags and not from the kind of manager.
  std::vector<Case> cases = {
      {"story level", [](test::SceneBuild& b) { b.With<StoryManager>("Story"); }, true},
      {"gun game",
       [](test::SceneBuild& b) {
         auto* team = b.With<TDMManager>("TDM");
         team->isTesting = true;
         team->gunGame = true;
       },
       true},
      {"another team match", [](test::SceneBuild& b) { b.With<TDMManager>("TDM"); }, false},
  };
  CommonInfo::weapons = {Weapon("Talon", 17), Weapon("Sniper", 23)};
  for (const Case& c : cases) {
    OpenLevel(c.manager);  // the managers publish themselves; the last scene's are gone
    hud.ui->ChangeWeaponButtonClick();
    EXPECT_EQ(panel->activeSelf(), !c.refused) << c.what;
    EXPECT_EQ(engine.clock().timeScale(), c.refused ? 1 : 0) << c.what;
    // Puts the time scale back to 1 after the allowed case, where opening the panel had stopped
    // it.
    hud.ui->CloseChangeWeaponButtonClick();
  }
}

}  // namespace
}  // namespace gw
