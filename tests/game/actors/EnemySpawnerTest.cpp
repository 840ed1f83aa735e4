/*
 * Opens a small team-match level around an EnemySpawner, advances simulated time, and checks when,
 * where and from which list clones appear. OpenSpawner builds the scene and lets a test adjust the
 * spawner and manager inside the build callback, so changes are in place before the first frame.
 * Results are read by scanning the active scene for clone names. The living are tracked apart from
 * that scan, in the static CommonInfo::enemiesAliveForSpawner, so a simulated death lowers the
 * count but leaves the clone in the scene, and Spawned() stays a running total for the current
 * level.
 */
#include "game/actors/EnemySpawner.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LevelGeometry.h"
#include "game/match/TDMManager.h"
#include "tests/game/LevelSceneFixture.h"

namespace gw {
namespace {

// A team-match scene with one enemy spawner and two spawn points; the templates are bare
// objects named after their kind.
class EnemySpawnerTest : public ::testing::Test, public test::LevelSceneFixture {
 protected:
  // Defaults are set first, then configure may override them, then level adds geometry. With
  // withManager false, configure receives a null manager. Open also runs the scene far enough for
  // a first spawn, since tests see one right after this returns.
  void OpenSpawner(std::function<void(EnemySpawner&, TDMManager*)> configure = {},
                   bool withManager = true) {
    Open(
        [this, configure, withManager](test::SceneBuild& b) {
          TDMManager* manager = withManager ? b.With<TDMManager>("TDMManager") : nullptr;
          spawner = b.With<EnemySpawner>("Spawner");
          for (float x : {-20.0f, 20.0f}) {
            GameObject* point = b.Object("Point");
            point->transform().SetLocalPosition({x, 0, 30});
            // The half turn differs from the identity rotation, so a clone that ignored its
            // point's rotation would be noticed.
            point->transform().SetLocalRotation(Quaternion::Euler(0, 180, 0));
            spawner->enemiesSpawnPoints.emplace_back(&point->transform());
          }
          // One distinctly named template per list, so a clone's name tells which list the spawner
          // drew from.
          spawner->enemies = {TemplateRef{"TestZombie"}};
          spawner->cretures = {TemplateRef{"TestCreature"}};
          spawner->bosses = {TemplateRef{"TestBoss"}};
          if (configure) configure(*spawner, manager);
          if (level) level(b);
        },
        "TDM");
  }

  // The name comparison adds 1 or 0 for each object. It must match the whole clone name, so the
  // templates' own kinds and the spawn points are not counted.
  int Count(const std::string& kind) {
    int n = 0;
    for (GameObject* o : engine.activeScene().AllObjects()) n += o->name == kind + " (Clone)";
    return n;
  }
  int Spawned() { return Count("TestZombie") + Count("TestCreature") + Count("TestBoss"); }
  // An enemy of this spawner dies, as its death accounting counts it out.
  void OneDies() { CommonInfo::enemiesAliveForSpawner -= 1; }

  EnemySpawner* spawner = nullptr;
  // Builds level geometry into the scene, where a test needs walls.
  std::function<void(test::SceneBuild&)> level;
};

TEST_F(EnemySpawnerTest, TheFirstSpawnComesOnTheFirstFrameAndTheNextAfterTheDelay) {
  // A leftover count above the cap of three: if the spawner did not reset it on start, nothing
  // would spawn at all.
  CommonInfo::enemiesAliveForSpawner = 7;
  OpenSpawner();
  EXPECT_EQ(Spawned(), 1) << "the shared count starts at 0 and the first spawn is due at once";
  EXPECT_EQ(CommonInfo::enemiesAliveForSpawner, 1);
  EXPECT_EQ(spawner->spawnedNpcAmt, 1);
  EXPECT_EQ(Count("TestZombie"), 1) << "zombies unless the match is against creatures";
  OneDies();
  // 29.9 s and then 0.2 s more straddle the 30 s delay, so the second spawn is pinned to between
  // 29.9 and 30.1 s.
  Seconds(29.9);
  EXPECT_EQ(Spawned(), 1) << "even when the first dies at once";
  Seconds(0.2);
  EXPECT_EQ(Spawned(), 2);
  Seconds(30.1);
  EXPECT_EQ(Spawned(), 3);
  // Two delays pass but only one clone comes: four spawned less one death makes three alive, which
  // closes the spawner.
  Seconds(60);
  EXPECT_EQ(Spawned(), 4);
  EXPECT_EQ(CommonInfo::enemiesAliveForSpawner, 3);
  Seconds(60);
  EXPECT_EQ(Spawned(), 4) << "three alive: the cap";
  // Three alive drops to two, and the delay ran out during the wait at the cap, so a single frame
  // is enough.
  OneDies();
  Frames(1);
  EXPECT_EQ(Spawned(), 5) << "a death below the cap, long after the last spawn, spawns at once";
}

TEST_F(EnemySpawnerTest, AnEnemyAppearsAtASpawnPointFacingItsWay) {
  OpenSpawner();
  GameObject* enemy = nullptr;
  for (GameObject* o : engine.activeScene().AllObjects())
    if (o->name == "TestZombie (Clone)") enemy = o;
  ASSERT_NE(enemy, nullptr);
  Vector3 at = enemy->transform().position();
  // Either point may be chosen, at x -20 or 20, so only the distance from the centre is fixed.
  EXPECT_FLOAT_EQ(std::abs(at.x), 20);
  EXPECT_FLOAT_EQ(at.z, 30);
  EXPECT_LT(Quaternion::Angle(enemy->transform().rotation(), Quaternion::Euler(0, 180, 0)), 0.5f);
}

TEST_F(EnemySpawnerTest, TheTotalLimitHoldsWhenSpawningIsLimited) {
  // The total of 2 is below the cap of 4, and 10 s at one spawn a second would allow more, so only
  // the total can be what stops the spawner.
  OpenSpawner([](EnemySpawner& s, TDMManager*) {
    s.unlimitedSpawning = false;
    s.NpcsToSpawn = 2;
    s.spawnDelay = 1;
    s.maxActiveNpcs = 4;
  });
  Seconds(10);
  EXPECT_EQ(Spawned(), 2);
  // Zeroing the living count frees every slot; the clones still number two because the limit is
  // held against spawnedNpcAmt, not against the living.
  CommonInfo::enemiesAliveForSpawner = 0;
  Seconds(10);
  EXPECT_EQ(Spawned(), 2) << "spawned counts never go down";
}

TEST_F(EnemySpawnerTest, PausedOrWithoutATeamMatchNothingSpawns) {
  OpenSpawner([](EnemySpawner& s, TDMManager*) { s.pauseSpawning = true; });
  Seconds(1);
  EXPECT_EQ(Spawned(), 0);
  // Opening again replaces the active scene, so the count below covers this level alone.
  OpenSpawner({}, false);
  Seconds(1);
  EXPECT_EQ(Spawned(), 0);
}

TEST_F(EnemySpawnerTest, SurvivalKeepsAsManyAliveAsTheWaveNumber) {
  struct Case {
    int wave;
    int alive;
  };
  // Wave 0 shows that a cap of zero means nobody, not no limit. The 20 s at one spawn a second
  // leave ample time to pass four, so the cap is what ends each case.
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{4, 4}}) {
    // Set before the level opens, because the first spawn is already due during Open.
    CommonInfo::currentWave = c.wave;
    OpenSpawner([](EnemySpawner& s, TDMManager* m) {
      m->isTesting = true;
      m->survival = true;
      s.spawnDelay = 1;
    });
    Seconds(20);
    EXPECT_EQ(spawner->maxActiveNpcs, c.wave);
    EXPECT_EQ(Spawned(), c.alive) << "wave " << c.wave;
  }
}

TEST_F(EnemySpawnerTest, BossesComeForAboutHalfTheSpawnsWhenTheCapIsAMultipleOf5) {
  struct Case {
    int wave;
    bool creatures;
    int minBosses, maxBosses;
  };
  // Caps 5 and 10 are multiples of 5; 4 is the counterexample, where bounds of 0 and 0 demand no
  // boss. If each spawn is an even, independent draw, 100 spawns average 50 bosses with a standard
  // deviation of 5, so 35 to 65 allows three deviations either way.
  for (Case c : {Case{5, true, 35, 65}, Case{4, true, 0, 0}, Case{10, false, 35, 65}}) {
    CommonInfo::currentWave = c.wave;
    OpenSpawner([c](EnemySpawner& s, TDMManager* m) {
      m->isTesting = true;
      m->survival = true;
      m->isCretureMode = c.creatures;
      s.spawnDelay = 0;
    });
    // One death a frame keeps the spawner spawning: a hundred spawns.
    while (spawner->spawnedNpcAmt < 100) {
      OneDies();
      Frames(1);
    }
    int bosses = Count("TestBoss");
    EXPECT_GE(bosses, c.minBosses) << "wave " << c.wave;
    EXPECT_LE(bosses, c.maxBosses) << "wave " << c.wave;
    // Bosses may replace the regular kind, but the list of the other mode must stay untouched.
    EXPECT_EQ(Count(c.creatures ? "TestZombie" : "TestCreature"), 0) << "wave " << c.wave;
  }
}

TEST_F(EnemySpawnerTest, AnEmptyListOrNoSpawnPointWarnsOnceAndSpawnsNothing) {
  OpenSpawner([](EnemySpawner& s, TDMManager*) { s.enemies.clear(); });
  Seconds(2);
  EXPECT_EQ(Spawned(), 0);
  // The message names the spawner object and the list field, so both are part of what is checked;
  // two seconds of frames must still produce a single line.
  EXPECT_EQ(log.Count("EnemySpawner Spawner: enemies is empty (or names nothing); nothing is "
                      "spawned from it"),
            1);

  // Emptied so that the second half counts only its own warnings.
  log.Clear();
  OpenSpawner([](EnemySpawner& s, TDMManager*) { s.enemiesSpawnPoints.clear(); });
  Seconds(2);
  EXPECT_EQ(Spawned(), 0);
  EXPECT_EQ(CommonInfo::enemiesAliveForSpawner, 0) << "nothing spawned, nothing counted";
  EXPECT_EQ(log.Count("EnemySpawner Spawner: enemiesSpawnPoints is empty (or names nothing); "
                      "nothing is spawned from it"),
            1);
}

// On a walled level the first spawn point stands inside a block: the spawner names it when it
// starts and every enemy appears at the other point, on the navigation mesh.
TEST_F(EnemySpawnerTest, APointOffTheNavigationMeshIsNamedAndNeverUsed) {
  // Assigned before OpenSpawner, whose build callback runs it last, after the spawner and its
  // points exist.
  level = [](test::SceneBuild& b) {
    GameObject* root = b.Object("Level");
    root->AddComponent<LevelGeometry>();
    auto solid = [&](const char* name, Vector3 at, Vector3 size) {
      GameObject* o = b.Object(name, root);
      o->transform().SetLocalPosition(at);
      o->AddComponent<BoxCollider>()->size = size;
    };
    // The ground is 0.2 thick and centred at -0.1, which puts its top at y 0, level with the spawn
    // points.
    solid("Ground", {0, -0.1f, 0}, {100, 0.2f, 100});
    // Covers x -22 to -18, z 28 to 32 and y 0 to 3, so the point at (-20, 0, 30) sits in the
    // middle of its base while the one at x 20 stays clear.
    solid("Block", {-20, 1.5f, 30}, {4, 3, 4});
  };
  OpenSpawner([](EnemySpawner& s, TDMManager*) {
    s.spawnDelay = 1;
    s.maxActiveNpcs = 4;
  });
  EXPECT_EQ(log.Count("EnemySpawner Spawner: Point stands off the navigation mesh at (-20, 0, 30); "
                      "nobody is put there"),
            1);
  // Room for about a dozen spawns at one a second, well over the cap of 4.
  Seconds(12);
  int spawned = 0;
  for (GameObject* o : engine.activeScene().AllObjects()) {
    if (o->name != "TestZombie (Clone)") continue;
    ++spawned;
    EXPECT_NEAR(o->transform().position().x, 20, 0.3f) << "only at the point on the mesh";
  }
  EXPECT_EQ(spawned, 4) << "the cap is reached from the one usable point";
  EXPECT_EQ(CommonInfo::enemiesAliveForSpawner, 4) << "nothing counted for a refused spawn";
}

}  // namespace
}  // namespace gw
