/*
 * Covers RunningMatch, through which the game finds the manager of the current match and reports
 * enemies and deaths to it. One test adds managers to a live scene and watches which of them
 * Current returns; the others place a single manager and feed it deaths until the win rule fires.
 * The shared counts in CommonInfo are set by the tests, and a win is seen as 10 saved coins.
 */
#include "game/match/RunningMatch.h"

#include <gtest/gtest.h>

#include "game/core/SavedKeys.h"
#include "game/match/GameManagerForQuickMatch.h"
#include "game/match/StoryManager.h"
#include "game/match/TDMManager.h"
#include "tests/game/LevelSceneFixture.h"

namespace gw {
namespace {

// A level scene with the in-match interface; the win pays the fixed reward at once.
class RunningMatchTest : public ::testing::Test, public test::LevelSceneFixture {
 protected:
  // The interface is built before the managers, with equal reward limits so that Wins can divide
  // the coins by 10.
  void OpenWith(std::function<void(test::SceneBuild&)> managers) {
    Open([this, managers](test::SceneBuild& b) {
      hud = test::HudRig::Build(b);
      hud.ui->minLevelReward = hud.ui->maxLevelReward = 10;
      managers(b);
    });
  }
  int Wins() { return SavedKeys::Read(engine, SavedKeys::Coins) / 10; }

  test::HudRig hud;
};

TEST_F(RunningMatchTest, TheLiveManagerOfHighestPrecedenceRunsTheMatch) {
  Open([](test::SceneBuild&) {});
  EXPECT_EQ(RunningMatch::Current(), nullptr) << "no manager, no match";

  // Managers are added from the lowest precedence up: team, then quick match, then story. Each one
  // must take over from the one before, which stays alive.
  auto* team = engine.CreateObject("TDM")->AddComponent<TDMManager>();
  EXPECT_EQ(RunningMatch::Current(), team);
  auto* quick = engine.CreateObject("Quick")->AddComponent<GameManagerForQuickMatch>();
  EXPECT_EQ(RunningMatch::Current(), quick);
  auto* story = engine.CreateObject("Story")->AddComponent<StoryManager>();
  EXPECT_EQ(RunningMatch::Current(), story);
  auto* second = engine.CreateObject("Story2")->AddComponent<StoryManager>();
  EXPECT_EQ(RunningMatch::Current(), story) << "the first manager of a kind stays published";

  Engine::Current()->Destroy(&story->gameObject());
  Frames(1);
  EXPECT_EQ(RunningMatch::Current(), quick) << "a destroyed manager reads absent at once";
  // The second story manager still exists, but as it was not the published one it does not step in
  // when the first goes.
  EXPECT_NE(RunningMatch::Current(), second);
}

// Enemies go 2, 1, 1, 0: the companion's death in the middle lowers frindlyAlive instead. Reaching
// 0 does not win while killEnemiesToWin is off, and switching it on wins at the next reported
// death, not by itself.
TEST_F(RunningMatchTest, StoryLevelIsWonByClearingItWhileTheSharedRuleSaysSo) {
  StoryManager* story = nullptr;
  OpenWith([&](test::SceneBuild& b) { story = b.With<StoryManager>("Story"); });
  story->CountEnemyIn();
  story->CountEnemyIn();
  CommonInfo::frindlyAlive = 1;
  story->CountDeath(false);
  story->CountDeath(true);
  EXPECT_EQ(story->enemies, 1);
  EXPECT_EQ(CommonInfo::frindlyAlive, 0);
  story->CountDeath(false);
  EXPECT_EQ(Wins(), 0) << "the rule is off";
  CommonInfo::killEnemiesToWin = true;
  story->CountDeath(true);
  EXPECT_EQ(Wins(), 1) << "the next death at no enemies left wins, a companion's included";
}

// The companion's death takes frindlyAlive from 2 to 1 and the enemy's takes
// enemiesAliveForSpawner from 3 to 2, with CountEnemyIn adding nothing. In survival both sides
// lower enemiesToKillSurvial, here 2, 1, 0, and the win comes at 0.
TEST_F(RunningMatchTest, TeamMatchCountsEveryDeathAgainstItsSideAndSurvivalWavesAreWonByDeaths) {
  TDMManager* team = nullptr;
  OpenWith([&](test::SceneBuild& b) { team = b.With<TDMManager>("TDM"); });
  CommonInfo::frindlyAlive = 2;
  CommonInfo::enemiesAliveForSpawner = 3;
  team->CountEnemyIn();
  team->CountDeath(true);
  team->CountDeath(false);
  EXPECT_EQ(CommonInfo::frindlyAlive, 1);
  EXPECT_EQ(CommonInfo::enemiesAliveForSpawner, 2) << "the spawners count enemies in, not Start";
  EXPECT_EQ(Wins(), 0) << "outside survival the kill counts decide";
  EXPECT_EQ(team->NextAfterWin(), RunningMatch::AfterWin::MainMenu);

  team->survivalMode = true;
  team->enemiesToKillSurvial = 2;
  team->CountDeath(true);
  EXPECT_EQ(Wins(), 0);
  team->CountDeath(false);
  EXPECT_EQ(team->enemiesToKillSurvial, 0);
  EXPECT_EQ(Wins(), 1) << "every death, a companion's included, brings the wave closer";
  EXPECT_EQ(team->NextAfterWin(), RunningMatch::AfterWin::NextWave);
}

}  // namespace
}  // namespace gw
