// End-to-end: the weapon change panel of the "QuickMatch" scene file, after the main menu has
// built the weapon table, worked through the console with the keys a player presses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/match/StoryManager.h"
#include "game/match/TDMManager.h"
#include "tests/game/GameScenesFixture.h"

namespace gw {
namespace {

const std::string kPanel = "Canvas/WeaponPanel";
const std::string kButtons = "Canvas/WeaponPanel/UnlockWeaponParent";

class WeaponChangeEndToEndTest : public test::GameScenesFixture {
 protected:
  WeaponChangeEndToEndTest() : GameScenesFixture(5) {}
  void TearDown() override {
    StoryManager::instacne.Reset();
    TDMManager::instance.Reset();
    GameScenesFixture::TearDown();
  }

  void OpenTheMenuThenPlay() {
    Value("load MainMenu");
    Value("wait 1.1");
    Value("static-set CommonInfo mode singleNormalMode");
    Value("static-set CommonInfo monster zombie");
    Value("static-set CommonInfo levelToLoad 0");
    Value("load QuickMatch");
    Value("wait 0.5");  // the stored weapon is in hand
    ASSERT_EQ(SceneName(), "QuickMatch");
  }
  void Tap(const std::string& key) {
    Value("key down " + key);
    Value("step 1");
    Value("key up " + key);
    Value("step 1");
  }
  int WeaponInHand() { return Value("get Player WeaponInventory currentWeaponIndex").get<int>(); }
  // The gameplay indexes of the table's rows stored as unlocked, in table order.
  std::vector<std::string> UnlockedInTableOrder() {
    std::vector<std::string> names;
    for (const Json& row : Value("static CommonInfo weapons"))
      if (Pref(row.at("weaponName").get<std::string>(), 0) == 1)
        names.push_back(std::to_string(row.at("gameplayIndex").get<int>()));
    return names;
  }
};

TEST_F(WeaponChangeEndToEndTest, ThePanelListsExactlyTheUnlockedWeaponsAndEquipsTheChosenOne) {
  Value("pref set Talon int 1");
  Value("pref set Sniper int 1");
  Value("pref set Harrier int 2");  // not exactly 1: still locked
  OpenTheMenuThenPlay();
  EXPECT_FALSE(Active(kPanel));
  int stored = WeaponInHand();

  Tap("Tab");
  EXPECT_TRUE(Active(kPanel));
  EXPECT_EQ(Value("timescale"), 0.0);
  std::vector<std::string> shown;
  for (const Json& name : Value("children " + kButtons)) shown.push_back(name.get<std::string>());
  EXPECT_EQ(shown, UnlockedInTableOrder());
  EXPECT_GE(shown.size(), 3u) << "the free weapons and the two unlocked here";
  EXPECT_EQ(Text(kButtons + "/" + shown.back() + "/Text"), "Sniper");

  Click(kButtons + "/" + shown.back());
  EXPECT_FALSE(Active(kPanel));
  EXPECT_EQ(Value("timescale"), 1.0);
  Value("wait 0.5");
  EXPECT_EQ(std::to_string(WeaponInHand()), shown.back());
  EXPECT_NE(WeaponInHand(), stored);
  EXPECT_EQ(Pref("currentWeapon"), -1) << "the stored weapon is unchanged";
}

TEST_F(WeaponChangeEndToEndTest, TheKeyboardAndTheControllerWorkThePanel) {
  Value("pref set Sniper int 1");
  OpenTheMenuThenPlay();
  Tap("Tab");  // the controller's Y arrives as Tab
  ASSERT_TRUE(Active(kPanel));
  std::string first = Value("children " + kButtons)[0].get<std::string>();
  Tap("GamepadA");  // shows the focus on the first weapon
  EXPECT_TRUE(Active(kPanel));
  Tap("Return");
  EXPECT_FALSE(Active(kPanel));
  Value("wait 0.5");
  EXPECT_EQ(std::to_string(WeaponInHand()), first);

  Tap("Tab");
  ASSERT_TRUE(Active(kPanel));
  Tap("GamepadB");
  EXPECT_FALSE(Active(kPanel)) << "B closes the panel";
  EXPECT_EQ(Value("timescale"), 1.0);
  EXPECT_FALSE(Active("Canvas/PausedPanel"));
  Tap("Tab");
  Tap("Escape");
  EXPECT_FALSE(Active(kPanel)) << "and so does Escape, without pausing";
  EXPECT_FALSE(Active("Canvas/PausedPanel"));
  EXPECT_EQ(Value("timescale"), 1.0);
}

// The scene's interface under the manager of another mode: no scene holds a story or team
// manager yet, so the quick match's manager makes way for one.
TEST_F(WeaponChangeEndToEndTest, TheChangeIsRefusedInStoryLevelsAndInGunGame) {
  OpenTheMenuThenPlay();
  GameObject* story = engine.CreateObject("StoryManager");
  story->AddComponent<StoryManager>();
  Tap("Tab");
  EXPECT_FALSE(Active(kPanel));
  EXPECT_EQ(Value("timescale"), 1.0);

  engine.DestroyImmediate(story);
  engine.DestroyImmediate(engine.FindPath("GameManager"));
  TDMManager* team = engine.CreateObject("TDMManager")->AddComponent<TDMManager>();
  team->gunGameMode = true;
  Tap("Tab");
  EXPECT_FALSE(Active(kPanel));
  EXPECT_EQ(Value("timescale"), 1.0);
  team->gunGameMode = false;
  Tap("Tab");
  EXPECT_TRUE(Active(kPanel)) << "the other team modes allow it";
}

}  // namespace
}  // namespace gw
