/*
 * Checks how a team match is set up from the shared hand-over, and how kills turn into a win or a
 * loss. HandOver writes the static CommonInfo fields and must come before OpenTeamMatch, which
 * builds the scene that reads them. Tests then report kills to the manager and look at the score
 * texts, the stored coins and the game-over panel. Neither result is read from the manager: Wins
 * derives victories from the coins paid, and LostAfterTheWait lets time pass until the game-over
 * screen could show.
 */
#include "game/match/TDMManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/runtime/Prefs.h"
#include "engine/ui/Text.h"
#include "game/core/SavedKeys.h"
#include "tests/game/LevelSceneFixture.h"

namespace gw {
namespace {

// The team-match scene in small: score panel with its four texts, the three spawner holders
// (inactive as saved), both player starts, the interface and a player.
class TDMManagerTest : public ::testing::Test, public test::LevelSceneFixture {
 protected:
  void OpenTeamMatch(int slots = 20, std::function<void(TDMManager&)> configure = {}) {
    Open(
        [this, slots, configure](test::SceneBuild& b) {
          manager = b.With<TDMManager>("TDMManager");
          hud = test::HudRig::Build(b);
          // Equal limits make each win pay exactly 10 coins, which is what Wins relies on to count
          // victories.
          hud.ui->minLevelReward = hud.ui->maxLevelReward = 10;
          rig = test::BuildPlayer(b, slots);
          manager->player = &rig.player->transform();
          manager->weaponInventory = rig.inventory;
          panel = b.Object("TDMPanel", nullptr, false);
          manager->tdmPanel = panel;
          title = b.With<Text>("Title", panel);
          // Placeholder words stay on show in modes that do not write these texts, so a test can
          // tell whether a mode has touched them.
          title->text = "title";
          target = b.With<Text>("Target", panel);
          target->text = "target";
          enemyKills = b.With<Text>("EnemiesKill", panel);
          friendlyKills = b.With<Text>("FrindlyKill", panel);
          manager->titleMatchText = title;
          manager->targetText = target;
          manager->enemiesKillText = enemyKills;
          manager->frindlyKillText = friendlyKills;
          // All three spawners start inactive; one found active after opening was switched on by
          // the manager.
          killTargetSpawner = b.Object("EnemiesSpawner", nullptr, false);
          companionSpawner = b.Object("FrindlyAISpawner", nullptr, false);
          survivalSpawner = b.Object("SurvivalEnemySpawner", nullptr, false);
          manager->enemiesSpawner = killTargetSpawner;
          manager->frindlyAISpawner = companionSpawner;
          manager->survivalEnemySpawner = survivalSpawner;
          // The two starts differ in x (10 and -50) and in yaw (90 and 270), so position and view
          // both tell which one was used.
          GameObject* tdmStart = b.Object("TDMStart");
          tdmStart->transform().SetLocalPosition({10, 0, 0});
          tdmStart->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
          GameObject* survivalStart = b.Object("SurvivalStart");
          survivalStart->transform().SetLocalPosition({-50, 0, 20});
          survivalStart->transform().SetLocalRotation(Quaternion::Euler(0, 270, 0));
          manager->tdmPointForPlayer = &tdmStart->transform();
          manager->survivalPointForPlayer = &survivalStart->transform();
          if (configure) configure(*manager);
        },
        "TDM");
  }

  // What a team-mode button of the main menu hands over.
  static void HandOver(bool ffa, bool gun, bool tdm, bool survival, int target, bool creatures) {
    CommonInfo::freeForAllTDM = ffa;
    CommonInfo::gunGameTDM = gun;
    CommonInfo::teamDeathMatchTDM = tdm;
    CommonInfo::suvivalTDM = survival;
    CommonInfo::enemiesToKillTDM = target;
    CommonInfo::isCretureModeTDM = creatures;
  }

  // Coins divided by the fixed reward of 10: 20 coins are two wins. It counts from a balance of
  // zero, so a test that opens several matches has to reset the coins between them.
  int Wins() { return SavedKeys::Read(engine, SavedKeys::Coins) / 10; }
  // The game-over routine waits 2 s; the screen says whether one was asked for.
  bool LostAfterTheWait() {
    Seconds(2.1);
    return hud.gameOverPanel->activeSelf();
  }

  TDMManager* manager = nullptr;
  test::HudRig hud;
  test::PlayerRig rig;
  GameObject* panel = nullptr;
  Text* title = nullptr;
  Text* target = nullptr;
  Text* enemyKills = nullptr;
  Text* friendlyKills = nullptr;
  GameObject* killTargetSpawner = nullptr;
  GameObject* companionSpawner = nullptr;
  GameObject* survivalSpawner = nullptr;
};

TEST_F(TDMManagerTest, EachModeSetsTheSceneUpFromTheHandOver) {
  struct Case {
    bool ffa, gun, tdm, survival;
    const char* title;
    const char* target;
    bool panel, enemyScore, killTargetSpawner, companions, survivalSpawner;
    float playerX;
  };
  // One row for each mode, one with several flags set and one with none. With no flag the player
  // stays at x 0, the panel stays hidden and no spawner runs.
  const Case cases[] = {
      {true, false, false, false, "FREE FOR ALL", "Target :20", true, false, true, false, false,
       10},
      {false, true, false, false, "GUN GAME", "Target :20", true, false, true, false, false, 10},
      {false, false, true, false, "TEAM DEATH MATCH", "Target :20", true, true, true, true, false,
       10},
      {false, false, false, true, "title", "target", false, true, false, false, true, -50},
      // The first flag in the order free for all, gun game, team death match, survival decides.
      {false, true, true, true, "GUN GAME", "Target :20", true, false, true, false, false, 10},
      {false, false, false, false, "title", "target", false, true, false, false, false, 0},
  };
  for (const Case& c : cases) {
    HandOver(c.ffa, c.gun, c.tdm, c.survival, 20, true);
    // The wave number is what survival uses as its number of enemies to kill, checked below as 3.
    // It is separate from the team target of 20.
    CommonInfo::currentWave = 3;
    OpenTeamMatch();
    std::string at = c.title;
    EXPECT_EQ(TDMManager::instance.Get(), manager) << at;
    EXPECT_TRUE(manager->cretureMode) << at;
    EXPECT_EQ(manager->enemiesToKillTDM, 20) << at;
    EXPECT_EQ(manager->enemiesToKillSurvial, 3) << at;
    EXPECT_EQ(title->text, c.title) << at;
    EXPECT_EQ(target->text, c.target) << at;
    EXPECT_EQ(friendlyKills->text, "0") << at;
    EXPECT_EQ(enemyKills->text, "0") << at;
    EXPECT_EQ(panel->activeSelf(), c.panel) << at;
    EXPECT_EQ(enemyKills->gameObject().activeSelf(), c.enemyScore) << at;
    EXPECT_EQ(killTargetSpawner->activeSelf(), c.killTargetSpawner) << at;
    EXPECT_EQ(companionSpawner->activeSelf(), c.companions) << at;
    EXPECT_EQ(survivalSpawner->activeSelf(), c.survivalSpawner) << at;
    EXPECT_FLOAT_EQ(rig.player->transform().position().x, c.playerX) << at;
  }
}

TEST_F(TDMManagerTest, ThePlayerLooksTheWayOfTheStartOfItsMode) {
  HandOver(false, false, false, true, 40, false);
  OpenTeamMatch();
  EXPECT_LT(Quaternion::Angle(manager->PlayerRotation(), Quaternion::Euler(0, 270, 0)), 0.5f);
  EXPECT_LT(Quaternion::Angle(rig.player->transform().rotation(), Quaternion::Euler(0, 270, 0)),
            0.5f);
  // The same check with the other start shows that the view follows the mode and is not a fixed
  // direction.
  HandOver(false, false, true, false, 40, false);
  OpenTeamMatch();
  EXPECT_LT(Quaternion::Angle(rig.player->transform().rotation(), Quaternion::Euler(0, 90, 0)),
            0.5f);
}

TEST_F(TDMManagerTest, TestingSetUpReplacesTheMainMenuSettings) {
  // Hands over free for all with 20 kills and no creatures, the opposite of each testing value
  // below.
  HandOver(true, false, false, false, 20, false);
  OpenTeamMatch(20, [](TDMManager& m) {
    m.isTesting = true;
    m.teamDeathMatch = true;
    m.enemiesToKill = 5;
    m.isCretureMode = true;
  });
  EXPECT_TRUE(manager->teamDeathMacthMode);
  EXPECT_FALSE(manager->freeForAllMode);
  EXPECT_EQ(manager->enemiesToKillTDM, 5);
  EXPECT_TRUE(manager->cretureMode);
  EXPECT_EQ(title->text, "TEAM DEATH MATCH");
}

TEST_F(TDMManagerTest, ATeamDeathMatchAt39To39IsDecidedByTheNextKill) {
  for (bool friendsScoreNext : {true, false}) {
    HandOver(false, false, true, false, 40, false);
    // Coins are stored and would carry over from the first round, making Wins start at 1 in the
    // second.
    Prefs::SetInt(engine, "coins", 0);
    OpenTeamMatch();
    // With a target of 40, 39 kills on each side are the highest score at which nothing is decided
    // yet.
    for (int i = 0; i < 39; ++i) {
      manager->FrindlyKill();
      manager->EnemyKill();
    }
    EXPECT_EQ(friendlyKills->text, "39");
    EXPECT_EQ(enemyKills->text, "39");
    EXPECT_EQ(Wins(), 0);
    EXPECT_FALSE(LostAfterTheWait());
    if (friendsScoreNext) {
      manager->FrindlyKill();
      EXPECT_EQ(Wins(), 1) << "40 : 39 wins";
      EXPECT_FALSE(LostAfterTheWait());
      // The win is checked on each kill at or above the target, not just on reaching it, so the
      // 41st kill pays another 10 coins.
      manager->FrindlyKill();
      EXPECT_EQ(Wins(), 2) << "a kill past the target wins again";
    } else {
      manager->EnemyKill();
      EXPECT_EQ(Wins(), 0);
      EXPECT_TRUE(LostAfterTheWait()) << "39 : 40 loses";
    }
  }
}

TEST_F(TDMManagerTest, GunGameHandsARandomWeaponFromSlot15OnEveryKill) {
  HandOver(false, true, false, false, 12, false);
  OpenTeamMatch();
  std::set<int> drawn;
  for (int kill = 1; kill <= 12; ++kill) {
    manager->FrindlyKill();
    // The switch to the new weapon takes a moment; reading the index at once could still give the
    // old slot.
    Seconds(0.3);
    int slot = rig.inventory->currentWeaponIndex;
    // With twenty slots, the slots a draw can give are 15 to 19.
    EXPECT_GE(slot, 15) << kill;
    EXPECT_LT(slot, 20) << kill;
    drawn.insert(slot);
  }
  // Twelve draws that all gave the same one of five slots would make this fail by chance. With
  // even odds that is 5 * (1/5)^12, about one in 49 million.
  EXPECT_GT(drawn.size(), 1u) << "drawn at random";
  EXPECT_EQ(Wins(), 1) << "the twelfth kill wins, and changed the weapon too";
}

TEST_F(TDMManagerTest, GunGameWithFifteenSlotsOrFewerKeepsTheWeapon) {
  // Fifteen is the limit itself: its highest index is 14, so there is no slot 15 to draw from.
  // Zero checks that an empty inventory causes no trouble.
  for (int slots : {15, 3, 0}) {
    HandOver(false, true, false, false, 12, false);
    // Clearing before the scene opens makes the count below cover this round alone. Two kills
    // follow, yet exactly one warning is expected.
    log.Clear();
    OpenTeamMatch(slots);
    Seconds(0.3);
    int before = rig.inventory->currentWeaponIndex;
    manager->FrindlyKill();
    manager->FrindlyKill();
    Seconds(0.3);
    EXPECT_EQ(rig.inventory->currentWeaponIndex, before) << slots;
    EXPECT_EQ(manager->frindlyKill, 2) << slots;
    EXPECT_EQ(log.Count("TDMManager: gun game needs more than 15 weapon slots, the inventory has " +
                        std::to_string(slots) + "; the weapon stays as it is"),
              1)
        << slots;
  }
}

TEST_F(TDMManagerTest, FreeForAllNeverChangesTheWeaponAndSurvivalLeavesTheCountsToTheWave) {
  HandOver(true, false, false, false, 20, false);
  OpenTeamMatch();
  Seconds(0.3);
  // Taken after the same 0.3 s wait as the later reading, so a switch belonging to the start of
  // the match is not mistaken for one caused by the kill.
  int before = rig.inventory->currentWeaponIndex;
  manager->FrindlyKill();
  Seconds(0.3);
  EXPECT_EQ(rig.inventory->currentWeaponIndex, before);

  HandOver(false, false, false, true, 40, false);
  // Sets the number of deaths needed to 2. The 40 handed over above plays no part in the result.
  CommonInfo::currentWave = 2;
  OpenTeamMatch();
  manager->CountDeath(false);
  EXPECT_EQ(Wins(), 0);
  EXPECT_EQ(manager->frindlyKill, 0) << "survival keeps no score";
  manager->CountDeath(false);
  EXPECT_EQ(Wins(), 1) << "wave 2 is won by its second death";
}

}  // namespace
}  // namespace gw
