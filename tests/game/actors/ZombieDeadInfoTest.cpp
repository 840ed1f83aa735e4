/*
 * Checks what a character's death sets off: the enemy count, kill notices, saved statistics, a
 * dropped pickup, removal of the body and, in some modes, the win. OpenLevel sets the static mode,
 * builds the characters and keeps their components in infos in list order. The tests then call
 * Dead by index and read the manager's count, the interface and the saved values.
 */
#include "game/actors/ZombieDeadInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/SavedKeys.h"
#include "game/match/GameManagerForQuickMatch.h"
#include "packages/minimap/MinimapMarker.h"
#include "tests/game/LevelSceneFixture.h"

namespace gw {
namespace {

// A quick-match level with a few characters in one group; the manager starts the group.
class ZombieDeadInfoTest : public ::testing::Test, public test::LevelSceneFixture {
 protected:
  // Filled by position, so the order of the flags matters: {"Z1", false, true} is a hostile
  // zombie, and a name alone is an enemy with no monster flag.
  struct Character {
    const char* name;
    bool friendly = false;
    bool zombie = false;
    bool creture = false;
    bool boss = false;
    bool inInactiveGroup = false;
  };

  void OpenLevel(const char* mode, std::vector<Character> characters, bool withHud = true,
                 bool withManager = true) {
    // The mode and monster are static values, so they are set before the scene is built and are in
    // place when its components start.
    CommonInfo::mode = mode;
    CommonInfo::monster = "zombie";
    Open([=, this](test::SceneBuild& b) {
      GameManagerForQuickMatch* manager = nullptr;
      if (withManager) manager = b.With<GameManagerForQuickMatch>("GameManager");
      if (withHud) {
        hud = test::HudRig::Build(b);
        // Equal bounds leave a single possible reward, so each win pays exactly 10 coins. The coin
        // checks depend on this.
        hud.ui->minLevelReward = hud.ui->maxLevelReward = 10;
      }
      GameObject* level = b.Object("Level");
      GameObject* zombies = b.Object("Zombies", level, false);
      // Both groups start inactive. The manager wakes only the zombies, so a character placed here
      // never starts and never counts.
      GameObject* cretures = b.Object("Cretures", level, false);
      if (manager) {
        LevelInfo row;
        row.level = level;
        row.zombies = zombies;
        row.cretures = cretures;
        manager->levelInfos.push_back(row);
      } else {
        // With no manager to wake the group, it is switched on here, before the characters are
        // added.
        zombies->SetActive(true);
      }
      // One test opens several levels in a row; without this, infos[0] would still point into an
      // earlier scene.
      infos.clear();
      for (const Character& c : characters) {
        GameObject* o = b.Object(c.name, c.inInactiveGroup ? cretures : zombies);
        o->transform().SetLocalPosition({3, 0, 4});
        o->AddComponent<MinimapMarker>();
        auto* info = o->AddComponent<ZombieDeadInfo>();
        info->isFrindly = c.friendly;
        info->isZombie = c.zombie;
        info->isCreture = c.creture;
        info->isBoss = c.boss;
        info->removeBodyTime = 1;
        info->pickUps = {TemplateRef{"TestPickupDrop"}};
        infos.push_back(info);
      }
    });
    Frames(1);  // the group woken by the manager starts
  }

  // Needs a level opened with a manager, since the count lives in its instance.
  int Enemies() const { return GameManagerForQuickMatch::instance->enemeis; }
  // Looks at root objects only, because a pickup is spawned at the top of the scene and not under
  // the character that died.
  int Drops() {
    int n = 0;
    for (auto& root : engine.activeScene().roots())
      if (root->name == "TestPickupDrop (Clone)") ++n;
    return n;
  }

  test::HudRig hud;
  std::vector<ZombieDeadInfo*> infos;
};

TEST_F(ZombieDeadInfoTest, EnemiesOfTheWokenGroupCountThemselvesInAndCompanionsDoNot) {
  OpenLevel("singleNormalMode", {{"Z1", false, true},
                                 {"Z2", false, true},
                                 {"Friend", true},
                                 {"Sleeper", false, false, true, false, true}});
  EXPECT_EQ(Enemies(), 2) << "a friendly character and one in an inactive group never count";
}

// Friendliness is decided first, then zombie, creture and boss in that order. B carries all three
// monster flags and is announced as "Zombie"; C carries the last two and is announced as
// "Creture"; E has none and raises no notice.
TEST_F(ZombieDeadInfoTest, KillNoticeFollowsTheFirstMatchingFlag) {
  struct Case {
    Character who;
    const char* friendlyNotice;  // null: that notice stays down
    const char* enemyNotice;
  };
  const Case cases[] = {
      {{"A", true, true}, nullptr, "Monster kill"},
      {{"B", false, true, true, true}, "Zombie", nullptr},
      {{"C", false, false, true, true}, "Creture", nullptr},
      {{"D", false, false, false, true}, "Boss", nullptr},
      {{"E"}, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who.name);
    // The bomb mode and a second living enemy keep a win from mixing with the notice under test.
    OpenLevel("singleBombMode", {c.who, {"Other", false, true}});
    log.Clear();
    infos[0]->Dead();
    EXPECT_EQ(hud.frindlyKillPanel->activeSelf(), c.friendlyNotice != nullptr);
    if (c.friendlyNotice) {
      EXPECT_EQ(hud.kindText->text, c.friendlyNotice);
      EXPECT_EQ(hud.playerNameText->text, "No Name kill");
    }
    EXPECT_EQ(hud.enemyKillPanel->activeSelf(), c.enemyNotice != nullptr);
    if (c.enemyNotice) {
      EXPECT_EQ(hud.enemyKindText->text, c.enemyNotice);
    }
    EXPECT_EQ(log.Contains("Enemy Kill"), c.enemyNotice != nullptr);
  }
}

TEST_F(ZombieDeadInfoTest, EnemyDeathPaysTheStatisticsDropsAPickupAndCountsDown) {
  OpenLevel("singleNormalMode", {{"Z1", false, true}, {"Z2", false, true}});
  infos[0]->Dead();
  EXPECT_EQ(SavedKeys::Read(engine, SavedKeys::TotalKills), 1);
  EXPECT_EQ(Enemies(), 1);
  ASSERT_EQ(Drops(), 1);
  GameObject* drop = engine.FindPath("TestPickupDrop (Clone)");
  ASSERT_NE(drop, nullptr);
  // The parents sit at the origin, so the character's local position is also the world position
  // expected of the drop.
  EXPECT_EQ(drop->transform().position(), (Vector3{3, 0, 4}));
  EXPECT_EQ(drop->transform().rotation(), Quaternion::Identity());
  // The marker is gone one frame after the death, while the body itself stays until its removal
  // time.
  Frames(1);
  EXPECT_EQ(engine.FindPath("Level/Zombies/Z1")->GetComponent<MinimapMarker>(), nullptr);
  EXPECT_FALSE(hud.gameWinPanel->activeSelf());
}

TEST_F(ZombieDeadInfoTest, BodyIsRemovedAfterItsDelay) {
  OpenLevel("singleNormalMode", {{"Z1", false, true}, {"Z2", false, true}});
  infos[0]->Dead();
  // The removal time is 1 second, so the checks at 0.9 and 1.1 enclose it.
  Seconds(0.9);
  EXPECT_NE(engine.FindPath("Level/Zombies/Z1"), nullptr);
  Seconds(0.2);
  EXPECT_EQ(engine.FindPath("Level/Zombies/Z1"), nullptr);
}

TEST_F(ZombieDeadInfoTest, LastEnemyOfAClearTheLevelLevelWinsIt) {
  OpenLevel("multiplerNormalMode", {{"Z1", false, true}, {"Z2", false, true}});
  infos[0]->Dead();
  infos[1]->Dead();
  EXPECT_EQ(Enemies(), 0);
  EXPECT_EQ(SavedKeys::Read(engine, SavedKeys::Coins), 10) << "the win pays at once";
  // The coins are paid inside Dead, but the win panel appears only after a delay.
  Seconds(2);
  EXPECT_TRUE(hud.gameWinPanel->activeSelf());
}

TEST_F(ZombieDeadInfoTest, LastEnemyOfATimerLevelWinsIt) {
  OpenLevel("singleTimerMode", {{"Z1", false, true}});
  infos[0]->Dead();
  EXPECT_EQ(SavedKeys::Read(engine, SavedKeys::Coins), 10);
}

TEST_F(ZombieDeadInfoTest, LastEnemyOfABombLevelLeavesTheMatchRunning) {
  OpenLevel("singleBombMode", {{"Z1", false, true}});
  infos[0]->Dead();
  EXPECT_EQ(Enemies(), 0);
  // Longer than the 2 seconds after which a won level shows its panel, so a late win would be seen
  // here.
  Seconds(3);
  EXPECT_FALSE(hud.gameWinPanel->activeSelf());
  EXPECT_EQ(SavedKeys::Read(engine, SavedKeys::Coins), 0);
}

TEST_F(ZombieDeadInfoTest, CompanionDeathCountsAgainstTheCompanionsAndPaysNoKill) {
  OpenLevel("multiplerNormalMode", {{"Friend", true}, {"Z1", false, true}});
  // Set by hand after the level has opened, so the drop from 1 to 0 can come only from this death.
  CommonInfo::frindlyAlive = 1;
  infos[0]->Dead();
  EXPECT_EQ(CommonInfo::frindlyAlive, 0);
  EXPECT_EQ(Enemies(), 1);
  EXPECT_EQ(SavedKeys::Read(engine, SavedKeys::TotalKills), 0);
  EXPECT_EQ(Drops(), 0);
}

// Z1 brings the count to 0 and pays 10. The companion's death leaves the count alone but finds it
// at 0 and pays 10 more. In the opposite order the companion would die at a count of 1, and only
// one win would be paid.
TEST_F(ZombieDeadInfoTest, EveryDeathAtZeroEnemiesWinsAgainCompanionsIncluded) {
  OpenLevel("multiplerNormalMode", {{"Z1", false, true}, {"Friend", true}});
  infos[0]->Dead();
  infos[1]->Dead();
  EXPECT_EQ(SavedKeys::Read(engine, SavedKeys::Coins), 20) << "each win call pays its reward";
}

TEST_F(ZombieDeadInfoTest, EnemyWithoutMonsterFlagsOrPickupsIsCountedAndRemoved) {
  OpenLevel("singleNormalMode", {{"Plain"}, {"Z2", false, true}});
  infos[0]->pickUps.clear();
  infos[0]->Dead();
  EXPECT_FALSE(hud.frindlyKillPanel->activeSelf());
  EXPECT_EQ(Enemies(), 1);
  EXPECT_EQ(SavedKeys::Read(engine, SavedKeys::TotalKills), 1);
  EXPECT_EQ(Drops(), 0);
  Seconds(1.1);
  EXPECT_EQ(engine.FindPath("Level/Zombies/Plain"), nullptr);
}

// These enemies are created at run time, outside the level's groups. With even odds, 40 deaths
// would practically never leave one template unused, and the sum of 40 shows that each death drops
// exactly one pickup.
TEST_F(ZombieDeadInfoTest, PickupIsChosenAmongAllTemplates) {
  OpenLevel("singleNormalMode", {});
  std::map<std::string, int> seen;
  for (int i = 0; i < 40; ++i) {
    GameObject* o = engine.CreateObject("Enemy");
    auto* info = o->AddComponent<ZombieDeadInfo>();
    info->pickUps = {TemplateRef{"TestPickupDrop"}, TemplateRef{"TestOtherDrop"}};
    info->Dead();
  }
  for (auto& root : engine.activeScene().roots()) seen[root->name] += 1;
  EXPECT_GT(seen["TestPickupDrop (Clone)"], 0);
  EXPECT_GT(seen["TestOtherDrop (Clone)"], 0);
  EXPECT_EQ(seen["TestPickupDrop (Clone)"] + seen["TestOtherDrop (Clone)"], 40);
}

TEST_F(ZombieDeadInfoTest, WithoutAnInterfaceCountersStillChange) {
  OpenLevel("singleNormalMode", {{"Z1", false, true}}, /*withHud=*/false);
  infos[0]->Dead();
  EXPECT_EQ(Enemies(), 0);
  EXPECT_EQ(SavedKeys::Read(engine, SavedKeys::TotalKills), 1);
}

// The statistics and the kill notice do not depend on the manager, while the win does, so no coins
// arrive although the only enemy is dead.
TEST_F(ZombieDeadInfoTest, WithoutAManagerNothingIsCountedButTheKillIsPaid) {
  OpenLevel("singleNormalMode", {{"Z1", false, true}}, true, /*withManager=*/false);
  infos[0]->Dead();
  EXPECT_EQ(SavedKeys::Read(engine, SavedKeys::TotalKills), 1);
  EXPECT_EQ(hud.kindText->text, "Zombie");
  EXPECT_EQ(SavedKeys::Read(engine, SavedKeys::Coins), 0) << "no accounting, no win";
}

}  // namespace
}  // namespace gw
