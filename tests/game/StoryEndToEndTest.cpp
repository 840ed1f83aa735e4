// End-to-end: the "Story" scene file played through the console: a level chosen in the main
// menu's story selection, its opening, its win by clearing or by the win zone, the progress key.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/game/GameScenesFixture.h"

namespace gw {
namespace {

// Each test drives the game only through console commands passed to Value, whose answers come back
// as JSON and are compared directly or converted with get. A test enters a level either by
// pressing the menu's buttons or through Play, which sets the same hand-over values itself.
// Commands naming Player or Level objects address the scene loaded at that moment, so they have to
// follow the load.
class StoryEndToEndTest : public test::GameScenesFixture {
 protected:
  StoryEndToEndTest() : GameScenesFixture(12) {}

  // This is the manager's own count, not a count of the objects in the scene, so a test can check
  // that a companion is left out of it.
  int Enemies() { return Value("get StoryManager StoryManager enemies").get<int>(); }

  // What a level button of the story selection hands over before loading the scene.
  void Play(const std::string& mode, const std::string& monster, int level) {
    // The hand-over values are set before the load, so that the Story scene starts with them
    // already in place.
    Value("static-set CommonInfo mode " + mode);
    Value("static-set CommonInfo monster " + monster);
    Value("static-set CommonInfo levelToLoad " + std::to_string(level));
    // Level indices start at 0, while the progress value is the index plus 2: winning level 0
    // stores 2 and winning level 1 stores 3, the numbers the tests expect from Pref.
    Value("static-set CommonInfo levelToUnlock " + std::to_string(level + 2));
    Value(std::string("static-set CommonInfo canGoWithExtraPlayer ") +
          (mode == "multiplayerMode" ? "true" : "false"));
    Value("load Story");
    Value("step 1");
    // A failed ASSERT leaves only this helper, and the calling test goes on with its next line.
    ASSERT_EQ(SceneName(), "Story");
  }
  // The zombies must not end the level first.
  void Immortal() {
    // The maximum is raised together with the health, so that the health does not stand above its
    // own limit.
    Value("set Player PlayerController maxHealth 1000000");
    Value("set Player PlayerController health 1000000");
  }
};

TEST_F(StoryEndToEndTest, TheStorySelectionOffersExactlyTheLevelsOfTheScene) {
  Value("load MainMenu");
  Value("step 1");
  Click("Canvas/MainPanel/StoryButton");
  Value("step 1");
  // The number is kept in a local because Play replaces the menu scene. It is compared with the
  // buttons in the menu and then with the level entries in the Story scene, so that adding a level
  // in one place only fails the test.
  int offered = Value("get Canvas/StoryPanel StoryModeLevelSelection numberOfLevels").get<int>();
  EXPECT_EQ(Value("children Canvas/StoryPanel/LevelImage/Levels").size(),
            static_cast<size_t>(offered));
  Play("singleMode", "zombie", 0);
  EXPECT_EQ(Value("get StoryManager StoryManager levelInfos").size(), static_cast<size_t>(offered));
  // The two equalities would also hold if everything were empty, so a minimum is checked as well.
  EXPECT_GE(offered, 3);
}

TEST_F(StoryEndToEndTest, ALevelChosenInTheMenuIsPlayedFromItsOpeningToItsWin) {
  Value("load MainMenu");
  Value("step 1");
  Value("wait 1");
  Click("Canvas/MainPanel/StoryButton");
  Value("step 1");
  Click("Canvas/StoryPanel/LevelImage/Levels/0");
  Value("step 1");
  ASSERT_EQ(SceneName(), "Story");
  EXPECT_TRUE(Active("Level1"));
  EXPECT_FALSE(Active("Level2"));
  EXPECT_TRUE(Active("Level1/Zombies"));
  EXPECT_FALSE(Active("Level1/Cretures"));
  EXPECT_FALSE(Active("Level1/Companion"));
  EXPECT_EQ(Enemies(), 3);
  EXPECT_EQ(Value("static CommonInfo killEnemiesToWin"), true);
  EXPECT_FALSE(Active("Canvas/HUD/PauseButton")) << "controls hidden through the cut-scene";
  EXPECT_TRUE(Active("Level1/CameraPath/RideCamera"));
  EXPECT_EQ(Value("get Player WeaponInventory currentWeaponIndex"), -1)
      << "no weapon before the hand-over";

  // The waits add up from the start of the level: the weapon is in hand by about 1.8 s, and 1.8 +
  // 3.3 = 5.1 s is just past the cut-scene, when the controls are back.
  Value("wait 1.8");
  EXPECT_EQ(Value("get Player WeaponInventory currentWeaponIndex"), 15) << "the level's weapon";
  Value("wait 3.3");
  EXPECT_TRUE(Active("Canvas/HUD/PauseButton")) << "after the cut-scene";
  EXPECT_FALSE(Active("Canvas/SkipButton"));

  Immortal();
  KillAll("Level1/Zombies");
  EXPECT_EQ(Enemies(), 0);
  // The key joins "Story", the mode and the monster, so each combination has its own progress. It
  // is read before any further wait, which shows that it is stored with the last kill and not with
  // the win panel, looked for 2.1 s later.
  EXPECT_EQ(Pref("StorysingleModezombie"), 2) << "the progress key is raised at the win";
  Value("wait 2.1");
  EXPECT_TRUE(Active("Canvas/GameWinPanel"));
  int reward = Value("get Canvas UIManager levelReward").get<int>();
  // Equality, not a minimum, shows that the reward was credited once and that nothing else added
  // coins.
  EXPECT_EQ(Pref("coins"), reward);

  Click("Canvas/GameWinPanel/NextButton");
  Value("step 1");
  EXPECT_EQ(Value("static CommonInfo levelToLoad"), 1);
  EXPECT_TRUE(Active("Level2"));
  EXPECT_FALSE(Active("Level1"));

  Value("load MainMenu");
  Value("step 1");
  Click("Canvas/MainPanel/StoryButton");
  Value("step 1");
  // The buttons count from 0, so a stored progress of 2 opens Levels/0 and Levels/1 while Levels/2
  // keeps its lock.
  EXPECT_FALSE(Active("Canvas/StoryPanel/LevelImage/Levels/1/lock")) << "level 2 now playable";
  EXPECT_TRUE(Active("Canvas/StoryPanel/LevelImage/Levels/2/lock"));
}

TEST_F(StoryEndToEndTest, SkippingTheCutSceneHandsTheControlsOverAtOnce) {
  Play("multiplayerMode", "creture", 0);
  EXPECT_TRUE(Active("Level1/Companion"));
  EXPECT_TRUE(Active("Level1/Cretures"));
  EXPECT_EQ(Enemies(), 2) << "the companion does not count";
  // The two checks bracket the moment the skip button appears: hidden at 1.9 s, shown at 2.1 s.
  Value("wait 1.9");
  EXPECT_FALSE(Active("Canvas/SkipButton"));
  Value("wait 0.2");
  ASSERT_TRUE(Active("Canvas/SkipButton"));
  Click("Canvas/SkipButton");
  EXPECT_FALSE(Active("Level1/CameraPath")) << "the cut-scene is over";
  EXPECT_TRUE(Active("Canvas/HUD/PauseButton"));
  EXPECT_FALSE(Active("Canvas/SkipButton"));
  // Skipping does not stop the cut-scene's own timing. About 5.1 s into the level the hand-over
  // runs again and must change nothing; the further 2.1 s show that the skip button does not come
  // back afterwards.
  Value("wait 3");
  EXPECT_TRUE(Active("Canvas/HUD/PauseButton")) << "the cut-scene time hands over once more";
  EXPECT_FALSE(Active("Canvas/SkipButton"));
  Value("wait 2.1");
  EXPECT_FALSE(Active("Canvas/SkipButton"));
}

TEST_F(StoryEndToEndTest, TheWinZoneTurnsALevelIntoOneWonByItsLastKill) {
  Play("singleMode", "zombie", 1);
  Immortal();
  EXPECT_EQ(Value("static CommonInfo killEnemiesToWin"), false);
  // Paths of single zombies leave the third one of the group alive, so the zone is reached with
  // one enemy left.
  KillAll("Level2/Zombies/Zombie 1");
  KillAll("Level2/Zombies/Zombie 2");
  EXPECT_EQ(Enemies(), 1);
  EXPECT_EQ(Pref("StorysingleModezombie"), -1) << "clearing alone does not win here";

  // The position is an array of x, y and z; dump turns each number back into text for the place
  // command.
  Json zone = Value("position Level2/WinZone");
  Value("place Player " + zone[0].dump() + " " + zone[1].dump() + " " + zone[2].dump());
  Value("step 2");
  EXPECT_EQ(Value("static CommonInfo killEnemiesToWin"), true);
  // The component list is searched as text, so npos means that the name occurs nowhere in it.
  EXPECT_EQ(Value("components Level2/WinZone").dump().find("MinimapMarker"), std::string::npos)
      << "the zone's marker is gone";
  EXPECT_EQ(Pref("StorysingleModezombie"), -1) << "one enemy is left";
  KillAll("Level2/Zombies");
  EXPECT_EQ(Pref("StorysingleModezombie"), 3);
  Value("wait 2.1");
  EXPECT_TRUE(Active("Canvas/GameWinPanel"));
}

TEST_F(StoryEndToEndTest, ReachingTheWinZoneWithNoEnemyLeftWinsAtOnce) {
  Play("singleMode", "creture", 1);
  Immortal();
  // The order is the reverse of the previous test: the kills come first, so entering the zone has
  // to complete the win by itself.
  KillAll("Level2/Cretures");
  EXPECT_EQ(Pref("StorysingleModecreture"), -1);
  Json zone = Value("position Level2/WinZone");
  Value("place Player " + zone[0].dump() + " " + zone[1].dump() + " " + zone[2].dump());
  Value("step 2");
  EXPECT_EQ(Pref("StorysingleModecreture"), 3);
}

// Level 2's yard gate: shut at the start, it swings open once, 20 s into the level, and the
// gateway then leads straight to the win zone.
TEST_F(StoryEndToEndTest, TheYardGateSwingsOpenOnItsTimerAndLetsThePlayerThrough) {
  Play("singleMode", "zombie", 1);
  Immortal();
  // With no enemy left, entering the win zone wins at once. The progress key therefore tells
  // whether the player got through the gate: -1 while it is shut, 3 after the walk through.
  KillAll("Level2/Zombies");
  Json door = Value("position Level2/Gate/Hinge/Door");
  // Yaw 0 makes W lead along +z, and the returned value is the z reached. The key is released
  // before returning, or the player would go on walking during the later waits.
  auto walkNorthFrom = [this](const char* z, const char* seconds) {
    Value(std::string("place Player 0 0 ") + z);
    Value("set Player LookController yaw 0");
    Value("key down W");
    Value(std::string("wait ") + seconds);
    Value("key up W");
    return Value("position Player")[2].get<float>();
  };
  // The clock runs on through the walk: 16 + 1.5 = 17.5 s is still before the opening, and another
  // 2.6 s brings it to 20.1 s, just past the 20 s timer.
  Value("wait 16");
  EXPECT_TRUE(Active("Level2/Gate/Blocker"));
  EXPECT_LT(walkNorthFrom("17", "1.5"), 19.6f) << "stopped at the shut gate";
  EXPECT_EQ(Value("position Level2/Gate/Hinge/Door"), door) << "the gate has not moved";
  EXPECT_EQ(Pref("StorysingleModezombie"), -1);

  Value("wait 2.6");
  EXPECT_FALSE(Active("Level2/Gate/Blocker")) << "20 s in";
  EXPECT_TRUE(Active("Level2/Gate/Swing"));
  Value("wait 2.1");
  Json swung = Value("position Level2/Gate/Hinge/Door");
  EXPECT_GT(std::abs(swung[2].get<float>() - door[2].get<float>()), 1.5f) << "swung aside";
  Value("wait 5");
  EXPECT_EQ(Value("position Level2/Gate/Hinge/Door"), swung) << "it swings once and stays open";

  // The start is the same as in the blocked walk and the time nearly so, 1.6 s against 1.5 s, so
  // passing 21.0 instead of stopping short of 19.6 is due to the open gate.
  EXPECT_GT(walkNorthFrom("17", "1.6"), 21.0f) << "through the gateway";
  Value("step 2");
  EXPECT_EQ(Pref("StorysingleModezombie"), 3) << "the win zone behind the gate is reached";
}

}  // namespace
}  // namespace gw
