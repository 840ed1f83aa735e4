/*
 * Places an NPCSpawner beside one of three match managers, or none, and checks which companion
 * template it clones, how fast and how many. OpenSpawner builds the chosen manager and then the
 * spawner, with both templates filled in unless a test removes one. Clones are counted by name in
 * the active scene, while the cap works on the static CommonInfo::frindlyAlive; lowering that
 * count stands for a death and leaves the clone in place.
 */
#include "game/actors/NPCSpawner.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "game/match/GameManagerForQuickMatch.h"
#include "game/match/StoryManager.h"
#include "game/match/TDMManager.h"
#include "tests/game/LevelSceneFixture.h"

namespace gw {
namespace {

// Which match manager the scene gets; None builds the spawner on its own.
enum class Manager { None, QuickMatch, Story, TeamMatch };

class NPCSpawnerTest : public ::testing::Test, public test::LevelSceneFixture {
 protected:
  // The creatures flag goes to whichever manager is built and has no effect with None. configure
  // runs last, so it can blank a template set just above it.
  void OpenSpawner(Manager kind, bool creatures, std::function<void(NPCSpawner&)> configure = {}) {
    Open(
        [this, kind, creatures, configure](test::SceneBuild& b) {
          switch (kind) {
            case Manager::QuickMatch: {
              auto* quick = b.With<GameManagerForQuickMatch>("Manager");
              quick->isTesting = true;
              quick->isCretureMode = creatures;
              break;
            }
            case Manager::Story: {
              auto* story = b.With<StoryManager>("Manager");
              story->isTesting = true;
              story->isCretureMode = creatures;
              break;
            }
            case Manager::TeamMatch: {
              auto* team = b.With<TDMManager>("Manager");
              team->isTesting = true;
              team->isCretureMode = creatures;
              break;
            }
            case Manager::None:
              break;
          }
          spawner = b.With<NPCSpawner>("Spawner");
          spawner->transform().SetLocalPosition({3, 0, -7});
          spawner->npcTemplate = TemplateRef{"TestCompanion"};
          spawner->creatureTemplate = TemplateRef{"TestCreatureCompanion"};
          if (configure) configure(*spawner);
        },
        "Level");
  }

  int Count(const std::string& kind) {
    int n = 0;
    for (GameObject* o : engine.activeScene().AllObjects()) n += o->name == kind + " (Clone)";
    return n;
  }

  NPCSpawner* spawner = nullptr;
};

TEST_F(NPCSpawnerTest, TheRunningModeChoosesTheTemplate) {
  struct Case {
    Manager kind;
    bool creatures;
    const char* spawned;
  };
  const Case cases[] = {
      {Manager::QuickMatch, false, "TestCompanion"},
      {Manager::QuickMatch, true, "TestCreatureCompanion"},
      {Manager::Story, false, "TestCompanion"},
      {Manager::Story, true, "TestCreatureCompanion"},
      {Manager::TeamMatch, false, "TestCompanion"},
      {Manager::TeamMatch, true, "TestCreatureCompanion"},
  };
  for (const Case& c : cases) {
    // Static and shared by all six openings, so it is zeroed to make the 1 expected below come
    // from this case alone.
    CommonInfo::frindlyAlive = 0;
    log.Clear();
    OpenSpawner(c.kind, c.creatures);
    EXPECT_EQ(Count(c.spawned), 1) << c.spawned;
    EXPECT_EQ(CommonInfo::frindlyAlive, 1) << c.spawned;
    // Only a story match with creatures may log this text; the other five cases must not. The log
    // is cleared for each case, so an earlier line cannot satisfy it.
    EXPECT_EQ(log.Contains("Creture"), c.kind == Manager::Story && c.creatures) << c.spawned;
  }
}

TEST_F(NPCSpawnerTest, CompanionsAppearHereUpToTheCapOneEveryDelay) {
  OpenSpawner(Manager::TeamMatch, false, [](NPCSpawner& s) { s.spawnDelay = 5; });
  GameObject* first = nullptr;
  for (GameObject* o : engine.activeScene().AllObjects())
    if (o->name == "TestCompanion (Clone)") first = o;
  ASSERT_NE(first, nullptr);
  // The spawner itself stands at z -7, and no separate spawn points exist here.
  EXPECT_FLOAT_EQ(first->transform().position().z, -7);
  // 4.9 s and then 0.2 s more straddle the 5 s delay.
  Seconds(4.9);
  EXPECT_EQ(Count("TestCompanion"), 1);
  Seconds(0.2);
  EXPECT_EQ(Count("TestCompanion"), 2);
  // Six delays, yet only one more companion comes, because the third fills the cap.
  Seconds(30);
  EXPECT_EQ(Count("TestCompanion"), 3) << "three alive: the cap";
  // Three alive becomes two, and the delay has long run out, so the next frame spawns. Four clones
  // are then in the scene, as the one counted out is still there.
  CommonInfo::frindlyAlive -= 1;
  Frames(1);
  EXPECT_EQ(Count("TestCompanion"), 4);
}

TEST_F(NPCSpawnerTest, NothingSpawnsWithoutAManagerOrWithoutTheZombieMatchTemplate) {
  OpenSpawner(Manager::None, false);
  Seconds(1);
  EXPECT_EQ(Count("TestCompanion"), 0);
  EXPECT_EQ(CommonInfo::frindlyAlive, 0);

  // Creature mode would use the other template, but an empty npcTemplate alone is enough to stop
  // the spawner.
  OpenSpawner(Manager::TeamMatch, true, [](NPCSpawner& s) { s.npcTemplate = TemplateRef{}; });
  Seconds(1);
  EXPECT_EQ(Count("TestCreatureCompanion"), 0) << "the creature template alone spawns nothing";
  EXPECT_EQ(CommonInfo::frindlyAlive, 0);

  // The reverse case: npcTemplate is set but is not used as a substitute for the missing creature
  // template.
  OpenSpawner(Manager::TeamMatch, true, [](NPCSpawner& s) { s.creatureTemplate = TemplateRef{}; });
  Seconds(1);
  EXPECT_EQ(CommonInfo::frindlyAlive, 0);
  EXPECT_EQ(log.Count("NPCSpawner Spawner: no companion template for this match; nothing is "
                      "spawned"),
            1);
}

}  // namespace
}  // namespace gw
