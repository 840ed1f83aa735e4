// End-to-end: the "QuickMatch" scene file played through the console, as a tester or a script
// plays it: the menu's hand-over written into the shared state, the scene loaded, the enemies shot
// or damaged, the screens read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/core/CommonInfo.h"
#include "tests/app/ChildProcess.h"
#include "tests/game/GameScenesFixture.h"

namespace gw {
namespace {

// Holds no pointers into the game: a test sends text commands through Value and compares the JSON
// answers, so object paths and member names must match the game's spelling exactly, odd ones
// included. Pref answers -1 for a key that was never stored, unless the test passes another
// default.
class QuickMatchEndToEndTest : public test::GameScenesFixture {
 protected:
  QuickMatchEndToEndTest() : GameScenesFixture(7) {}

  int Enemies() { return Value("get GameManager GameManagerForQuickMatch enemeis").get<int>(); }

  // What a level button of the quick-match screen hands over before loading the scene.
  void Play(const std::string& mode, const std::string& monster, int level) {
    // The shared state has to be written before the load, because the scene picks its enemies,
    // level and mode from it when it starts.
    Value("static-set CommonInfo mode " + mode);
    Value("static-set CommonInfo monster " + monster);
    Value("static-set CommonInfo levelToLoad " + std::to_string(level));
    // levelToLoad counts from 0 while the unlocked number counts from 1, hence the 2: winning
    // level 0, shown as Level1, stores 2 and so opens Level2.
    Value("static-set CommonInfo levelToUnlock " + std::to_string(level + 2));
    Value("load QuickMatch");
    Value("step 1");
    // A fatal assertion leaves only this helper; the calling test carries on with its next line.
    ASSERT_EQ(Value("scene")["name"], "QuickMatch");
  }

  // Gives the press and the release a frame each, so that two calls in a row arrive as two
  // separate presses and not as one long hold.
  void PressKey(const std::string& key) {
    Value("key down " + key);
    Value("step 1");
    Value("key up " + key);
    Value("step 1");
  }
};

TEST_F(QuickMatchEndToEndTest, ClearTheLevelIsWonByKillingItsEnemies) {
  // A balance that does not start at zero shows that the win adds its reward to the coins and does
  // not overwrite them.
  Value("pref set coins int 200");
  Play("singleNormalMode", "zombie", 0);
  EXPECT_TRUE(Active("Level1/Zombies"));
  EXPECT_FALSE(Active("Level1/Cretures"));
  EXPECT_FALSE(Active("Level2"));
  EXPECT_FALSE(Active("Level1/Companion"));
  EXPECT_EQ(Enemies(), 2) << "creatures, companion and the other levels never count";
  EXPECT_EQ(Value("text Canvas/HUD/Feedback/ObjectiveText"), "KILL ALL THE ENEMIES");
  EXPECT_EQ(Value("text Canvas/HUD/Feedback/EnemiesLeftText"), "ENEMIES LEFT: 2");

  // The first zombie falls to the player's gun: the player stands in its way, facing it.
  Value("wait 0.5");
  EXPECT_EQ(Value("text Canvas/HUD/MagText"), "30");
  size_t placedPickups = Value("objects PickupObjectsForPlayer").size();  // the level's own
  Value("place Player -4 0 7");
  Value("key down Mouse0");
  // The frame limit keeps the loop from running forever if the shots miss; the assertion after it
  // then reports the zombie as still alive.
  for (int frame = 0; frame < 120 && !Dead("Level1/Zombies/Zombie 1"); ++frame) Value("step 1");
  Value("key up Mouse0");
  ASSERT_TRUE(Dead("Level1/Zombies/Zombie 1"));
  EXPECT_EQ(Enemies(), 1);
  Value("step 1");
  EXPECT_EQ(Value("text Canvas/HUD/Feedback/EnemiesLeftText"), "ENEMIES LEFT: 1");
  EXPECT_TRUE(Active("Canvas/FrindlyKillPanel"));
  EXPECT_EQ(Value("text Canvas/FrindlyKillPanel/ZombieOrCretureText"), "Zombie");
  EXPECT_EQ(Value("text Canvas/FrindlyKillPanel/PlayerNameText"), "No Name kill");
  EXPECT_EQ(Pref("totalKills"), 1);
  EXPECT_EQ(Value("objects PickupObjectsForPlayer").size(), placedPickups + 1)
      << "one drop per kill";
  EXPECT_NE(Value("text Canvas/HUD/MagText"), "30") << "the shots came out of the magazine";

  // Zombie 1 is already dead at this point. The total of 2 kills below shows that it is not
  // counted a second time.
  KillAll("Level1/Zombies");
  EXPECT_EQ(Enemies(), 0);
  EXPECT_EQ(Pref("totalKills"), 2);
  // The reward is drawn at random from 50 to 100, so the test reads it back and builds the later
  // sums from it. No coin was picked up here, which is why the total equals the level reward
  // alone.
  int reward = Value("get Canvas UIManager levelReward").get<int>();
  EXPECT_GE(reward, 50);
  EXPECT_LE(reward, 100);
  EXPECT_EQ(Pref("coins"), 200 + reward) << "paid at the moment of the win";
  EXPECT_EQ(Pref("QuickMatchsingleNormalModezombie"), 2);
  EXPECT_EQ(Value("text Canvas/GameWinPanel/TotalRewardText"), "Total : " + std::to_string(reward));

  // The waits of 1.9 s and 0.2 s bracket the 2 s delay: the screen must be absent at 1.9 and
  // present at 2.1.
  Value("wait 1.9");
  EXPECT_FALSE(Active("Canvas/GameWinPanel")) << "the screen waits 2 s of game time";
  EXPECT_EQ(Value("timescale"), 1.0);
  Value("wait 0.2");
  EXPECT_TRUE(Active("Canvas/GameWinPanel"));
  EXPECT_EQ(Value("timescale"), 0.0);
  EXPECT_FALSE(Active("Canvas/GameWinPanel/ClaimButton")) << "no rewarded video without ads";

  // The button works although the time scale is 0. The loading panel appears with the click
  // itself, while the next level is only checked after a further frame.
  Value("click Canvas/GameWinPanel/NextButton");
  EXPECT_TRUE(Active("Canvas/LoadingPanel"));
  Value("step 1");
  EXPECT_EQ(Value("scene")["name"], "QuickMatch");
  EXPECT_EQ(Value("static CommonInfo levelToLoad"), 1);
  EXPECT_EQ(Value("static CommonInfo levelToUnlock"), 3);
  EXPECT_TRUE(Active("Level2"));
  EXPECT_FALSE(Active("Level1"));
  EXPECT_EQ(Enemies(), 3);
  EXPECT_EQ(Value("timescale"), 1.0);
  EXPECT_FALSE(Active("Canvas/GameWinPanel"));
  // The new scene's HUD reads the stored balance, so the reward has survived the change of scene.
  EXPECT_EQ(Value("text Canvas/HUD/CoinsText"), std::to_string(200 + reward));
}

// A coin drop counts twice. With no coins stored, a coin worth 7 and a level reward of 60, the
// balance is 7 after the pickup and 7 + 60 + 7 = 74 after the win.
TEST_F(QuickMatchEndToEndTest, APickedUpCoinIsPaidAtOnceAndAgainAtTheWin) {
  Play("multiplerNormalMode", "creture", 1);
  EXPECT_TRUE(Active("Level2/Cretures"));
  EXPECT_TRUE(Active("Level2/Companion"));
  EXPECT_EQ(Enemies(), 2);
  // The drop is drawn at random: whichever it is, walking into it collects it.
  Json placed = Value("objects PickupObjectsForPlayer");  // the level's own
  KillAll("Level2/Cretures/Creature 1");
  Value("step 1");
  Json drops = Value("objects PickupObjectsForPlayer");
  ASSERT_EQ(drops.size(), placed.size() + 1);
  std::string drop;
  // The size check above leaves room for one new pickup; it is the path that was not in the list
  // taken before the kill.
  for (const Json& path : drops)
    if (std::find(placed.begin(), placed.end(), path) == placed.end())
      drop = path.get<std::string>();
  Json at = Value("position \"" + drop + "\"");
  int coinsBefore = Pref("coins", 0);
  // The default of 3 is the count the game itself starts from when nothing is stored, so a first
  // medkit must store 4. The grenades work the same way.
  int medkitsBefore = Pref("medkits", 3);
  int grenadesBefore = Pref("grenadeCount", 3);
  Value("place Player " + at[0].dump() + " " + at[1].dump() + " " + at[2].dump());
  Value("step 3");
  EXPECT_FALSE(Value("exists \"" + drop + "\"").get<bool>()) << "collected";
  int picked = Value("get Canvas UIManager enemyKillReward").get<int>();
  // Searching backwards from position 0 can match only at the start of the string, which makes
  // this a test for the prefix.
  if (drop.rfind("Coin", 0) == 0) {
    EXPECT_GE(picked, 5);
    EXPECT_LE(picked, 10);
    EXPECT_EQ(Pref("coins"), coinsBefore + picked);
  } else if (drop.rfind("Medkit", 0) == 0) {
    EXPECT_EQ(Pref("medkits"), medkitsBefore + 1);
    EXPECT_EQ(Value("text Canvas/HUD/MedkitsText"), std::to_string(medkitsBefore + 1));
  } else {
    EXPECT_EQ(Pref("grenadeCount"), grenadesBefore + 1);
    EXPECT_EQ(Value("text Canvas/HUD/GrenadeText"), std::to_string(grenadesBefore + 1));
  }
  // This balance already contains a coin that was picked up, so adding picked again in the sum
  // below is the second payment.
  int balance = Pref("coins", 0);
  KillAll("Level2/Cretures");
  int reward = Value("get Canvas UIManager levelReward").get<int>();
  EXPECT_EQ(Pref("coins"), balance + reward + picked);
  EXPECT_EQ(Value("text Canvas/GameWinPanel/EnemyKillRewardText"),
            "Enemy killed Reward : " + std::to_string(picked));
  // The companion mode keeps its progress under its own spelling.
  EXPECT_EQ(Pref("QuickMatchmultiplerNormalModecreture"), 3);
}

TEST_F(QuickMatchEndToEndTest, ATimerLevelIsLostWhenItsCountdownEnds) {
  Play("singleTimerMode", "zombie", 0);
  // The zombies must not end the level first.
  Value("set Player PlayerController maxHealth 1000000");
  // The maximum is raised before the health, so the health is at no moment above its maximum.
  Value("set Player PlayerController health 1000000");
  EXPECT_TRUE(Active("Canvas/TimerPanel"));
  EXPECT_EQ(Value("text Canvas/TimerPanel/TimerText"), "1:0");
  Value("wait 1");
  EXPECT_EQ(Value("text Canvas/TimerPanel/TimerText"), "0:59");
  Value("wait 56.5");
  // The text shows the remaining seconds rounded up, without padding: after 57.5 s there are 2.5 s
  // left, shown as 0:3, and after 59.5 s the last half second shows as 0:1.
  EXPECT_EQ(Value("text Canvas/TimerPanel/TimerText"), "0:3");
  Value("wait 2");
  EXPECT_EQ(Value("text Canvas/TimerPanel/TimerText"), "0:1");
  // This brings the waits to 61.8 s and the next one to 62.1 s. The countdown ends at 60 s and the
  // screen follows 2 s later, so it must appear between the two.
  Value("wait 2.3");
  EXPECT_FALSE(Active("Canvas/GameOverPanel"));
  EXPECT_EQ(Value("text Canvas/TimerPanel/TimerText"), "0:1") << "0:0 is never shown";
  Value("wait 0.3");
  EXPECT_TRUE(Active("Canvas/GameOverPanel"));
  EXPECT_EQ(Value("timescale"), 0.0);
  EXPECT_FALSE(Active("Canvas/GameWinPanel"));
  EXPECT_EQ(Pref("QuickMatchsingleTimerModezombie"), -1) << "a loss unlocks nothing";
}

TEST_F(QuickMatchEndToEndTest, APlayerDeathEndsInTheGameOverScreen) {
  Play("multiplerNormalMode", "zombie", 2);
  EXPECT_TRUE(Active("Level3/Companion"));
  EXPECT_EQ(Enemies(), 4) << "the companion does not count";
  // The damage is far above the starting health of 100, yet the HUD must show 0 and not a negative
  // number.
  Value("call Player PlayerController TakeDamage 1000");
  Value("step 1");
  EXPECT_EQ(Value("text Canvas/HUD/HealthText"), "0");
  EXPECT_FALSE(Active("Canvas/RevivePanel")) << "no rewarded video without ads";
  Value("wait 1.9");
  EXPECT_FALSE(Active("Canvas/GameOverPanel"));
  Value("wait 0.2");
  EXPECT_TRUE(Active("Canvas/GameOverPanel"));
  EXPECT_EQ(Value("timescale"), 0.0);

  Value("click Canvas/GameOverPanel/RestartButton");
  Value("step 1");
  EXPECT_EQ(Value("static CommonInfo levelToLoad"), 2) << "a restart plays the same level";
  EXPECT_TRUE(Active("Level3"));
  EXPECT_EQ(Value("timescale"), 1.0);
  // Full health shows that the restart built the level afresh and did not just hide the end
  // screen.
  EXPECT_EQ(Value("get Player PlayerController health"), 100.0);
}

// The HUD's key shortcuts lie under the end screens: Escape and H press nothing there.
TEST_F(QuickMatchEndToEndTest, TheWinOfATimerLevelStaysWhateverKeysArePressed) {
  Play("singleTimerMode", "zombie", 0);
  KillAll("Level1/Zombies");
  Value("wait 2.1");
  ASSERT_TRUE(Active("Canvas/GameWinPanel"));
  // Two presses matter: if Escape still worked, the first would pause and the second would resume,
  // setting the time scale back to 1 behind the win screen.
  for (int press = 0; press < 2; ++press) PressKey("Escape");
  EXPECT_EQ(Value("timescale"), 0.0);
  EXPECT_FALSE(Active("Canvas/PausedPanel"));
  // Longer than the whole 60 s countdown, so a timer that was still running would have brought up
  // the game-over screen.
  Value("wait 70");
  EXPECT_TRUE(Active("Canvas/GameWinPanel"));
  EXPECT_FALSE(Active("Canvas/GameOverPanel")) << "the countdown stood still";
}

TEST_F(QuickMatchEndToEndTest, OnTheGameOverScreenTheHudKeysPressNothingAndRestartWorks) {
  Play("singleNormalMode", "zombie", 0);
  Value("call Player PlayerController TakeDamage 1000");
  Value("wait 2.1");
  ASSERT_TRUE(Active("Canvas/GameOverPanel"));
  PressKey("H");
  PressKey("Escape");
  PressKey("Escape");
  // The medkit count is written only when it changes, so a key that is still absent means that H
  // had no effect.
  EXPECT_EQ(Pref("medkits"), -1) << "no medkit spent";
  EXPECT_EQ(Value("get Player PlayerController health"), 0.0);
  EXPECT_FALSE(Active("Canvas/PausedPanel"));
  Click("Canvas/GameOverPanel/RestartButton");
  Value("step 1");
  EXPECT_EQ(Value("get Player PlayerController health"), 100.0) << "the level started again";
}

TEST_F(QuickMatchEndToEndTest, StartedWithoutTheMenuTheHudStillPicturesAWeapon) {
  Value("load QuickMatch");
  Value("step 1");
  // No weapon table without the menu: the icon keeps the scene's picture, never a blank.
  Json picture = Value("get Canvas/HUD/WeaponIcon Image sprite");
  EXPECT_TRUE(picture.is_string() && !picture.get<std::string>().empty()) << picture.dump();
  EXPECT_TRUE(Active("Canvas/HUD/WeaponIcon"));
}

TEST_F(QuickMatchEndToEndTest, APauseDuringTheWaitDelaysTheWinScreen) {
  // Winning level 0 would store 2. Starting from a higher 5 shows that a replayed early level does
  // not overwrite later progress.
  Value("pref set QuickMatchmultiplerNormalModecreture int 5");
  Play("multiplerNormalMode", "creture", 0);
  KillAll("Level1/Cretures");
  EXPECT_EQ(Enemies(), 0);
  Value("wait 1");
  Value("click Canvas/HUD/PauseButton");
  EXPECT_TRUE(Active("Canvas/PausedPanel"));
  EXPECT_EQ(Value("timescale"), 0.0);
  // These 5 s pass at time scale 0 and add nothing to the delay. Only 1 s before the pause and 0.9
  // s after it count, 1.9 s in all, so the screen is still due.
  Value("wait 5");
  EXPECT_FALSE(Active("Canvas/GameWinPanel"));
  Value("click Canvas/PausedPanel/ResumeButton");
  EXPECT_FALSE(Active("Canvas/PausedPanel"));
  Value("wait 0.9");
  EXPECT_FALSE(Active("Canvas/GameWinPanel"));
  Value("wait 0.2");
  EXPECT_TRUE(Active("Canvas/GameWinPanel"));
  EXPECT_EQ(Pref("QuickMatchmultiplerNormalModecreture"), 5) << "progress never goes down";
}

TEST_F(QuickMatchEndToEndTest, ABombLevelIsNotWonByItsLastKill) {
  Play("singleBombMode", "zombie", 3);
  EXPECT_TRUE(Active("Level4/Bombs"));
  EXPECT_FALSE(Active("Canvas/TimerPanel"));
  KillAll("Level4/Zombies");
  EXPECT_EQ(Enemies(), 0);
  // Longer than the 2 s a win needs to show its screen, so a win that was wrongly started would be
  // visible by now.
  Value("wait 3");
  EXPECT_FALSE(Active("Canvas/GameWinPanel"));
  EXPECT_EQ(Pref("coins"), -1) << "nothing paid";
  EXPECT_EQ(Value("timescale"), 1.0);
}

TEST_F(QuickMatchEndToEndTest, HomeLeavesForTheMainMenuWithTheCountersReset) {
  Play("multiplayerBombMode", "zombie", 0);
  // A value other than 0 is planted first, so that the 0 read below can only come from the reset.
  // It is read before the next step, which ties the reset to the click and not to the change of
  // scene.
  Value("static-set CommonInfo frindlyAlive 1");
  Value("click Canvas/HUD/PauseButton");
  Value("click Canvas/PausedPanel/HomeButton");
  EXPECT_EQ(Value("static CommonInfo frindlyAlive"), 0);
  Value("step 1");
  EXPECT_EQ(Value("scene")["name"], "MainMenu");
  // Both static references must be empty once their scene is gone, or the menu could reach
  // managers that no longer exist.
  EXPECT_EQ(Value("static UIManager instance"), nullptr);
  EXPECT_EQ(Value("static GameManagerForQuickMatch instance"), nullptr);
}

TEST_F(QuickMatchEndToEndTest, AutoShootToggleStoresTheSetting) {
  Play("singleNormalMode", "zombie", 0);
  EXPECT_FALSE(Value("get Canvas/HUD/AutoShootToggle Toggle isOn").get<bool>());
  Value("toggle Canvas/HUD/AutoShootToggle true");
  // The toggle has to reach both places: the stored preference, which lasts, and the static flag,
  // which running code reads.
  EXPECT_EQ(Pref("autoShoot"), 1);
  EXPECT_EQ(Value("static CommonInfo autoShoot"), true);
}

// The built runner, as a script drives it: one quick match won through its standard streams.
TEST(QuickMatchRunnerTest, TheRunnerPlaysAQuickMatchToItsWinOverTheConsole) {
  std::string errors = ::testing::TempDir() + "quickmatch-runner-stderr";
  // The memory store keeps the run apart from saved progress, so coins and unlocked levels start
  // out empty.
  test::ChildProcess child({GW_RUNNER_PATH, "--headless", "--console", "--memory-store"}, errors);
  ASSERT_TRUE(child.started());
  // Sends one command line and reads one line of JSON back, so questions and answers stay in step.
  // A missing answer is parsed as an empty object, whose absent "ok" counts as false and fails the
  // check with the command named. The result is null when the answer carries no value.
  auto ask = [&child](const std::string& command) {
    EXPECT_TRUE(child.Write(command + "\n")) << command;
    std::optional<std::string> line = child.ReadLine();
    EXPECT_TRUE(line) << "no answer to: " << command;
    Json answer = Json::parse(line.value_or("{}"), nullptr, false);
    EXPECT_EQ(answer.value("ok", false), true) << command << " -> " << line.value_or("");
    return answer.value("value", Json());
  };
  // levelToLoad is left at its starting value, which plays Level1; that is why its two zombies are
  // addressed below.
  ask("static-set CommonInfo mode singleNormalMode");
  ask("static-set CommonInfo monster zombie");
  ask("static-set CommonInfo levelToUnlock 2");
  ask("load QuickMatch");
  ask("step 1");
  EXPECT_EQ(ask("get GameManager GameManagerForQuickMatch enemeis"), 2);
  ask("call \"Level1/Zombies/Zombie 1\" AiAgent ApplyDamage 1000 1 null 0");
  ask("call \"Level1/Zombies/Zombie 2\" AiAgent ApplyDamage 1000 1 null 0");
  ask("wait 2.1");
  EXPECT_EQ(ask("active Canvas/GameWinPanel"), true);
  EXPECT_EQ(ask("pref get QuickMatchsingleNormalModezombie int"), 2);
  int reward = ask("get Canvas UIManager levelReward").get<int>();
  // Nothing was stored before and no coin was collected, so the whole balance is the level reward.
  EXPECT_EQ(ask("pref get coins int"), reward);
  ask("quit");
  // The quit command is answered like the others; only then does the process end, and its exit
  // code must be 0.
  EXPECT_EQ(child.Wait(), 0);
}

}  // namespace
}  // namespace gw
