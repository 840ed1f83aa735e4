// End-to-end: the "TDM" scene file played through the console: each team mode started from the
// main menu's buttons, survival waves, the kill counts at the target, gun game's weapon changes and
// the spawners' timing and caps.

#include <gtest/gtest.h>

#include <string>

#include "tests/game/GameScenesFixture.h"

namespace gw {
namespace {

// Unlike a test that sets the hand-over values itself, these start each match with the menu's own
// buttons, so the menu's settings for a mode are tested along with the match. Kill then causes
// deaths through the agents' damage method, and the manager's counters, the panel texts and
// LiveEnemies show what followed. Waits are chosen just before or after a known delay, so adding
// steps between them can shift a result.
class TeamMatchEndToEndTest : public test::GameScenesFixture {
 protected:
  TeamMatchEndToEndTest() : GameScenesFixture(9) {}

  // The main menu's team-mode button, pressed as a player presses it.
  void StartFromMenu(const std::string& button) {
    Value("load MainMenu");
    // A step follows each load and click, so that the next click finds its screen already open.
    Value("step 1");
    Click("Canvas/MainPanel/TeamModesButton");
    Value("step 1");
    Click("Canvas/ModePanel/" + button);
    Value("step 1");
    ASSERT_EQ(SceneName(), "TDM");
    // The player must not end the match first.
    Value("set Player PlayerController maxHealth 1000000");
    Value("set Player PlayerController health 1000000");
  }
  int Get(const std::string& field) {
    return Value("get TDMManager TDMManager " + field).get<int>();
  }
  // The enemies alive, by path, in scene order.
  std::vector<std::string> LiveEnemies() {
    // The list starts from every object with death accounting, then drops companions and the dead.
    // It is a snapshot: after a kill it has to be asked for again, and its first entry is then
    // another living enemy. Paths are quoted in the commands because object names may contain
    // spaces.
    std::vector<std::string> out;
    for (const Json& path : Value("objects ZombieDeadInfo")) {
      std::string p = path.get<std::string>();
      if (Value("get \"" + p + "\" ZombieDeadInfo isFrindly").get<bool>()) continue;
      if (!Dead(p)) out.push_back(p);
    }
    return out;
  }
  void Kill(const std::string& path) {
    // The damage goes through the agent's own method, so the death is counted as it is in play;
    // removing the object would bypass that.
    Value("call \"" + path + "\" AiAgent ApplyDamage 10000 1 null 0");
  }
};

TEST_F(TeamMatchEndToEndTest, ASurvivalWaveIsWonAndTheNextNeedsOneMoreDeath) {
  StartFromMenu("SurvivalButton");
  EXPECT_EQ(Value("static CommonInfo currentWave"), 1);
  EXPECT_FALSE(Active("Canvas/TDMPanel")) << "survival shows no score panel";
  Value("step 1");
  EXPECT_EQ(Value("text Canvas/HUD/Feedback/ObjectiveText"), "SURVIVE THE WAVE");
  EXPECT_TRUE(Active("SurvivalEnemySpawner"));
  EXPECT_FALSE(Active("EnemiesSpawner"));
  EXPECT_FALSE(Active("FrindlyAISpawner"));
  EXPECT_EQ(Value("position Player")[0], 200.0) << "at the survival start";
  ASSERT_EQ(LiveEnemies().size(), 1u) << "wave 1: one enemy at a time, the first at once";

  Kill(LiveEnemies()[0]);
  // The field counts down the deaths still needed, from 1 to 0 in the first wave.
  EXPECT_EQ(Get("enemiesToKillSurvial"), 0);
  Value("wait 2.1");
  EXPECT_TRUE(Active("Canvas/GameWinPanel")) << "wave 1 is won by its first death";

  Click("Canvas/GameWinPanel/NextButton");
  Value("step 1");
  EXPECT_EQ(SceneName(), "TDM");
  EXPECT_EQ(Value("static CommonInfo currentWave"), 2);
  // The wave number sets both limits: wave 2 needs two deaths and allows two enemies alive at
  // once.
  EXPECT_EQ(Get("enemiesToKillSurvial"), 2);
  EXPECT_EQ(Value("get SurvivalEnemySpawner EnemySpawner maxActiveNpcs"), 2);
  EXPECT_EQ(LiveEnemies().size(), 1u);
  Value("wait 4.1");
  ASSERT_EQ(LiveEnemies().size(), 2u) << "the second after the spawn delay";
  // Ten seconds are more than twice the 4.1 s in which the second enemy came, so without the cap a
  // third would have appeared.
  Value("wait 10");
  EXPECT_EQ(LiveEnemies().size(), 2u) << "never more than the wave number";
  Kill(LiveEnemies()[0]);
  Value("wait 2.1");
  EXPECT_FALSE(Active("Canvas/GameWinPanel")) << "wave 2 needs a second death";
  // The list leaves out the enemy killed before, so index 0 is a living one and this is the second
  // death.
  Kill(LiveEnemies()[0]);
  Value("wait 2.1");
  EXPECT_TRUE(Active("Canvas/GameWinPanel"));
}

TEST_F(TeamMatchEndToEndTest, ATeamDeathMatchAt39To39IsDecidedByTheNextKill) {
  // Both outcomes start from the same tie, and each pass reloads the menu and a new match, so the
  // first result does not carry over into the second.
  for (bool playerSideScores : {true, false}) {
    StartFromMenu("TeamDeathMatchButton");
    EXPECT_EQ(Value("text Canvas/TDMPanel/TitleMatchText"), "TEAM DEATH MATCH");
    EXPECT_EQ(Value("text Canvas/TDMPanel/TargetText"), "Target :40");
    // The match panel is the top of the screen: the interface's objective lines stay away.
    Value("step 1");
    EXPECT_FALSE(Active("Canvas/HUD/Feedback/ObjectiveText"));
    EXPECT_FALSE(Active("Canvas/HUD/Feedback/EnemiesLeftText"));
    EXPECT_FALSE(Active("Canvas/HUD/Feedback/ObjectiveBacking"));
    EXPECT_TRUE(Active("Canvas/TDMPanel/EnemiesKillText"));
    EXPECT_TRUE(Active("FrindlyAISpawner"));
    // Setting both counts to one below the target of 40 lets a single death decide, without
    // playing out 78 kills.
    Value("set TDMManager TDMManager frindlyKill 39");
    Value("set TDMManager TDMManager enemiesKill 39");
    if (playerSideScores) {
      Kill(LiveEnemies()[0]);
      // The text is read without a step in between, so the panel has to be updated by the kill
      // itself.
      EXPECT_EQ(Value("text Canvas/TDMPanel/FrindlyKillText"), "40");
      Value("wait 2.1");
      EXPECT_TRUE(Active("Canvas/GameWinPanel"));
      EXPECT_FALSE(Active("Canvas/GameOverPanel"));
      Click("Canvas/GameWinPanel/NextButton");
      Value("step 1");
      EXPECT_EQ(SceneName(), "MainMenu") << "after a kill-target match the menu comes back";
    } else {
      // A companion's death scores for the enemies' side. LiveEnemies leaves companions out, so
      // one is looked for here; the loop keeps the last that it finds.
      Json companions = Value("objects ZombieDeadInfo");
      std::string companion;
      for (const Json& p : companions)
        if (Value("get \"" + p.get<std::string>() + "\" ZombieDeadInfo isFrindly").get<bool>())
          companion = p.get<std::string>();
      ASSERT_FALSE(companion.empty()) << "the companion spawner's first companion";
      Kill(companion);
      EXPECT_EQ(Value("text Canvas/TDMPanel/EnemiesKillText"), "40");
      Value("wait 2.1");
      EXPECT_TRUE(Active("Canvas/GameOverPanel"));
      EXPECT_FALSE(Active("Canvas/GameWinPanel"));
    }
  }
}

TEST_F(TeamMatchEndToEndTest, AGunGameKillChangesTheWeapon) {
  StartFromMenu("GunGameButton");
  EXPECT_EQ(Value("text Canvas/TDMPanel/TitleMatchText"), "GUN GAME");
  EXPECT_EQ(Value("text Canvas/TDMPanel/TargetText"), "Target :12");
  EXPECT_FALSE(Active("Canvas/TDMPanel/EnemiesKillText"));
  EXPECT_FALSE(Active("FrindlyAISpawner"));
  Value("wait 0.5");
  EXPECT_EQ(Value("get Player WeaponInventory currentWeaponIndex"), 15) << "the stored weapon";
  // Six kills stay below the target of 12, so the match does not end while the weapons are being
  // checked.
  for (int kill = 1; kill <= 6; ++kill) {
    Value("wait 3.1");  // the next enemy spawns
    std::vector<std::string> enemies = LiveEnemies();
    ASSERT_FALSE(enemies.empty());
    Kill(enemies[0]);
    EXPECT_EQ(Get("frindlyKill"), kill);
    // The flag is read straight after the kill, before time moves on; the 0.3 s that follow let
    // the new slot become current.
    EXPECT_EQ(Value("get Player WeaponInventory isSwitching"), true) << "a new gun is drawn";
    Value("wait 0.3");
    int slot = Value("get Player WeaponInventory currentWeaponIndex").get<int>();
    // Only the range is checked, five slots from 15 to 19, so the test does not depend on which
    // gun comes next.
    EXPECT_GE(slot, 15);
    EXPECT_LE(slot, 19);
  }
}

TEST_F(TeamMatchEndToEndTest, FreeForAllSpawnsOnTheFirstFrameThenOneEveryDelayUpToTheCap) {
  StartFromMenu("FreeForAllButton");
  EXPECT_EQ(Value("text Canvas/TDMPanel/TitleMatchText"), "FREE FOR ALL");
  EXPECT_EQ(Value("text Canvas/TDMPanel/TargetText"), "Target :20");
  EXPECT_EQ(Value("get EnemiesSpawner EnemySpawner spawnDelay"), 3.0);
  EXPECT_EQ(Value("get EnemiesSpawner EnemySpawner maxActiveNpcs"), 4);
  EXPECT_EQ(LiveEnemies().size(), 1u);
  // The first enemy dies right after its spawn, so an early replacement would show. At 2.9 s there
  // is none, and at 3.1 s the 3 s delay has passed.
  Kill(LiveEnemies()[0]);
  Value("wait 2.9");
  EXPECT_EQ(LiveEnemies().size(), 0u) << "no sooner than the delay, even after a death";
  Value("wait 0.2");
  EXPECT_EQ(LiveEnemies().size(), 1u);
  // Three more enemies at 3 s each need about 9 s; the remaining time would bring further ones if
  // the cap of 4 did not hold.
  Value("wait 20");
  EXPECT_EQ(LiveEnemies().size(), 4u) << "the cap";
  EXPECT_EQ(Value("static CommonInfo enemiesAliveForSpawner"), 4);
  // The last spawn lies more than 3 s back, so the delay has already run out and the free place is
  // filled within one step.
  Kill(LiveEnemies()[0]);
  Value("step 1");
  EXPECT_EQ(LiveEnemies().size(), 4u) << "a death below the cap long after the last spawn";
  // The two kills made in this test are the whole score: spawns and waiting add nothing.
  EXPECT_EQ(Get("frindlyKill"), 2);
  EXPECT_EQ(Value("text Canvas/TDMPanel/FrindlyKillText"), "2");
  for (const Json& p : Value("objects ZombieDeadInfo"))
    EXPECT_FALSE(Value("get \"" + p.get<std::string>() + "\" ZombieDeadInfo isFrindly").get<bool>())
        << "no companions in free for all";
}

}  // namespace
}  // namespace gw
