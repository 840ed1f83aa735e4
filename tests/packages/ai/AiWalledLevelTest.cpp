// Agents, the player and shots in a level with solid walls and a navigation mesh.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LevelGeometry.h"
#include "packages/ai/AiAgent.h"
#include "packages/ai/AiHooks.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/packages/fps/PlayerRig.h"
#include "tests/packages/fps/RecordingHud.h"

namespace gw {
namespace {

float GroundDistance(Vector3 a, Vector3 b) {
  Vector3 d = a - b;
  d.y = 0;
  return d.Length();
}

// A 40 x 40 yard split by a wall along z = 0 from x = -20 to 8: the way round is the gap in the
// east, from x = 8 to 20.
class AiWalledLevelTest : public ::testing::Test, public test::EngineFixture {
 protected:
  test::RecordingHud hud;
  test::ScopedFpsHooks hooks{&hud};
  GameObject* level = nullptr;

  // As in a quick match: the zombies come for the player wherever it is.
  AiWalledLevelTest() {
    // Without this rule a zombie would stand still as long as the wall hides the player.
    AiHooks::Instance().enemiesHuntPlayer = [] { return true; };
  }
  ~AiWalledLevelTest() override { AiHooks::Instance() = AiHooks{}; }

  // Boxes count as level geometry by being children of the level object. The ground's top lies at
  // y = 0, and the wall, 28 long around x = -6, fills x from -20 to 8 and z from -0.2 to 0.2.
  void SetUp() override {
    level = engine.CreateObject("Level");
    level->AddComponent<LevelGeometry>();
    Box("Ground", {0, -0.2f, 0}, {40, 0.2f, 40});
    Box("Wall", {-6, 0, 0}, {28, 3, 0.4f});
  }

  // The position is the middle of the underside, so the object is raised by half its height. Pass
  // a parent to hang the box elsewhere than under the level.
  BoxCollider* Box(const char* name, Vector3 bottom, Vector3 size, GameObject* parent = nullptr) {
    GameObject* box = engine.CreateObject(name, parent ? parent : level);
    box->transform().SetLocalPosition(bottom + Vector3{0, size.y / 2, 0});
    auto* collider = box->AddComponent<BoxCollider>();
    collider->size = size;
    return collider;
  }

  AiAgent* Zombie(const std::string& name, Vector3 at) {
    GameObject* body = engine.CreateObject(name);
    body->transform().SetLocalPosition(at);
    // Upright with its feet on the object's origin. The radius of 0.4 is what the wall and overlap
    // limits below are reckoned from.
    auto* capsule = body->AddComponent<CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = 1.8f;
    capsule->center = {0, 0.9f, 0};
    auto* agent = body->AddComponent<AiAgent>();
    agent->moveSpeed = 3;
    return agent;
  }

  // The same capsule as the zombies have, so that walls hold the player off by 0.4 too.
  test::PlayerRig Player(Vector3 at) {
    test::PlayerRig rig = test::PlayerRig::Build(engine, 20, at);
    auto* capsule = rig.player->AddComponent<CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = 1.8f;
    capsule->center = {0, 0.9f, 0};
    return rig;
  }
};

TEST_F(AiWalledLevelTest, AnAgentReachesATargetBehindAWallByThePathRoundIt) {
  test::PlayerRig rig = Player({0, 0, 5});
  AiAgent* zombie = Zombie("Zombie", {0, 0, -5});
  float eastmost = 0;
  // Looked at after every frame for 20 seconds, since a short cut through the wall would not show
  // in the final position.
  for (int frame = 0; frame < 60 * 20; ++frame) {
    Frames(1);
    Vector3 at = zombie->transform().position();
    eastmost = std::max(eastmost, at.x);
    // A body touching the wall's face has its centre at 0.2 + 0.4 = 0.6 from z = 0, and at its end
    // at x = 8.4. The limits are 0.1 tighter to allow for slight contact.
    ASSERT_FALSE(std::fabs(at.z) < 0.5f && at.x < 8.3f) << "inside the wall at frame " << frame;
  }
  EXPECT_GT(eastmost, 8) << "went round through the gap";
  EXPECT_LE(GroundDistance(zombie->transform().position(), rig.player->transform().position()),
            zombie->attackRange);
  EXPECT_LT(rig.controller->health, 100) << "and attacked on arrival";
}

TEST_F(AiWalledLevelTest, ManyAgentsReachOneTargetWithoutOverlapping) {
  test::PlayerRig rig = Player({0, 0, 6});
  std::vector<AiAgent*> zombies;
  // They start in a row from x = -12 to 10.5, on the far side of the wall, so all must squeeze
  // through the same gap.
  for (int i = 0; i < 16; ++i) {
    AiAgent* zombie =
        Zombie("Zombie " + std::to_string(i), {-12.0f + 1.5f * static_cast<float>(i), 0, -12});
    zombie->attackDamage = 0;  // the player must outlive the gathering
    zombies.push_back(zombie);
  }
  Frames(60 * 25);
  Vector3 target = rig.player->transform().position();
  for (size_t i = 0; i < zombies.size(); ++i) {
    Vector3 p = zombies[i]->transform().position();
    EXPECT_LT(GroundDistance(p, target), 5) << zombies[i]->name() << " reached the player";
    // Each pair is compared once. Two bodies just touching are 0.8 apart; 0.6 lets a crowd press
    // together a little.
    for (size_t j = 0; j < i; ++j)
      EXPECT_GT(GroundDistance(p, zombies[j]->transform().position()), 0.6f)
          << zombies[i]->name() << " and " << zombies[j]->name() << " overlap";
  }
}

TEST_F(AiWalledLevelTest, ThePlayerIsStoppedByLevelWallsAndSlidesAlongThem) {
  test::PlayerRig rig = Player({0, 0, -3});
  Frames(1);
  rig.look->SetView(Quaternion::Euler(0, 45, 0));  // north-east, into the wall at an angle
  // Never released, so the player also walks on after the view is turned east below.
  engine.input().SetKey("W", true);
  Frames(90);
  Vector3 at = rig.player->transform().position();
  EXPECT_NEAR(at.z, -0.2f - 0.4f, 0.02f) << "against the wall's face";
  EXPECT_GT(at.x, 4) << "slid along it";

  // A box that is not level geometry blocks nobody.
  GameObject* loose = engine.CreateObject("Crate");
  loose->transform().SetLocalPosition(at + Vector3{2, 0.5f, -1});
  loose->AddComponent<BoxCollider>()->size = {1, 1, 1};
  rig.look->SetView(Quaternion::Euler(0, 90, 0));
  Frames(60);
  EXPECT_GT(rig.player->transform().position().x, at.x + 4);
}

TEST_F(AiWalledLevelTest, NeitherShotsNorBlowsGoThroughAWall) {
  test::PlayerRig rig = Player({0, 0, -1});
  WeaponController& gun = *rig.guns[15];  // the slot in hand by default
  gun.damage = 50;
  gun.fireRate = 0;
  AiAgent* zombie = Zombie("Zombie", {0, 0, 1});  // in reach, but behind the wall
  // Kept from walking round the wall, which would bring it to the player with a clear way.
  zombie->moveSpeed = 0;
  Frames(1);
  Frames(30);
  ASSERT_EQ(rig.controller->currentWeapon(), &gun);
  EXPECT_FLOAT_EQ(rig.controller->health, 100) << "no blow through the wall";
  gun.Fire();
  EXPECT_FLOAT_EQ(zombie->health, 100) << "the shot stopped at the wall";

  // Round the end of the wall, both hit.
  rig.player->transform().SetLocalPosition({10, 0, -1});
  // Still 2 apart, but at x = 10, past the wall's end at 8: only the wall is taken out of the
  // comparison.
  zombie->transform().SetLocalPosition({10, 0, 1});
  gun.Fire();
  EXPECT_FLOAT_EQ(zombie->health, 50);
  Frames(30);
  EXPECT_LT(rig.controller->health, 100);
}

TEST_F(AiWalledLevelTest, ACharacterOffTheMeshIsNamedWhenTheMeshIsBuilt) {
  // A solid block over x from 2 to 8 and z from -13 to -7, with the first zombie at its very
  // centre. It has to stand before the first frames, in which the mesh is built.
  Box("Hut", {5, 0, -10}, {6, 3, 6});
  LogCapture log;
  Zombie("Walled In", {5, 0, -10});
  Zombie("Outside", {-5, 0, -10});
  Frames(2);
  // The whole log is compared, so the zombie on open ground must not be mentioned.
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"Walled In stands off the navigation mesh at "
                                                  "(5, 0, -10); it walks straight at its targets"});
}

}  // namespace
}  // namespace gw
