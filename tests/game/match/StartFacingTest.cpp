/*
 * Checks which way a player's starting view is turned for the enemies in a scene. Each test puts
 * characters or a spawner around the origin, hands FaceWhereEnemiesComeFrom a designed rotation,
 * and then compares the result either with an expected yaw or with that same rotation, which must
 * come back unchanged when there is no reason to turn.
 */
#include "game/match/StartFacing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "game/actors/EnemySpawner.h"
#include "packages/ai/AiAgent.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

class StartFacingTest : public ::testing::Test, public test::EngineFixture {
 protected:
  AiAgent& Character(Vector3 at, bool friendly = false) {
    GameObject* body = engine.CreateObject("Character");
    body->transform().SetLocalPosition(at);
    auto* agent = body->AddComponent<AiAgent>();
    agent->detectionRange = 0;
    agent->friendly = friendly;
    return *agent;
  }
  // Turns the forward vector by the view and measures it from +z towards +x, so +x reads 90.
  // Straight back can read 180 or -180, hence the fabs in the first test.
  float Yaw(const Quaternion& view) {
    Vector3 f = view * Vector3::Forward();
    return std::atan2(f.x, f.z) * 57.2957795f;
  }
};

TEST_F(StartFacingTest, AStartThatLooksAwayTurnsToTheEnemiesAndOneThatLooksAtThemStays) {
  Quaternion ahead = Quaternion::Euler(0, 0, 0);
  Character({-3, 0, -20});
  Character({3, 0, -24});
  Character({0, 0, 10}, true);  // a companion says nothing of where enemies are
  EXPECT_NEAR(std::fabs(Yaw(FaceWhereEnemiesComeFrom(engine, {}, ahead))), 180, 5)
      << "the enemies are behind: turn round";

  // The enemies lie at about 180 degrees, so 170 is only some 10 degrees off.
  Quaternion towards = Quaternion::Euler(0, 170, 0);
  EXPECT_EQ(FaceWhereEnemiesComeFrom(engine, {}, towards), towards)
      << "close enough to them: the designer's view stands";
}

TEST_F(StartFacingTest, NoEnemiesOrEnemiesAllAroundKeepTheStartRotation) {
  Quaternion designed = Quaternion::Euler(0, 100, 0);
  EXPECT_EQ(FaceWhereEnemiesComeFrom(engine, {}, designed), designed);
  // The four corners cancel out: their positions add up to zero, which leaves no direction to
  // prefer.
  for (Vector3 at : std::vector<Vector3>{{10, 0, 10}, {-10, 0, 10}, {10, 0, -10}, {-10, 0, -10}})
    Character(at);
  EXPECT_EQ(FaceWhereEnemiesComeFrom(engine, {}, designed), designed);
}

TEST_F(StartFacingTest, BeforeAnyoneSpawnsTheSpawnPointsOfActiveSpawnersCount) {
  GameObject* point = engine.CreateObject("Point");
  point->transform().SetLocalPosition({20, 0, 0});
  GameObject* spawnerObject = engine.CreateObject("Spawner");
  auto* spawner = spawnerObject->AddComponent<EnemySpawner>();
  spawner->enemiesSpawnPoints.emplace_back(&point->transform());
  EXPECT_NEAR(Yaw(FaceWhereEnemiesComeFrom(engine, {}, Quaternion::Identity())), 90, 0.5f);

  spawnerObject->SetActive(false);
  EXPECT_EQ(FaceWhereEnemiesComeFrom(engine, {}, Quaternion::Identity()), Quaternion::Identity())
      << "a spawner of another mode, switched off, does not count";
}

}  // namespace
}  // namespace gw
