/*
 * Moves motionless characters in and out of a turret's trigger sphere and reads its aim, target,
 * flash and the health they lose. Contacts drive the turret: a body tagged Flesh inside the sphere
 * becomes the target, is faced and shot, and a body leaving or being removed clears it. The
 * characters start 100 away, outside the sphere, so each test decides when the first contact
 * comes. Times are counted from the first shot, except the expiry, which runs from the turret's
 * start.
 */
#include "game/actors/PlayerTurret.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "packages/ai/AiAgent.h"
#include "packages/tween/RotationTween.h"
#include "tests/game/CodeSceneFixture.h"

namespace gw {
namespace {

// A turret at the origin that sees 10 around it and fires once a second; characters that stand
// still, waiting out of range until a test moves them in.
class PlayerTurretTest : public ::testing::Test, public test::CodeSceneFixture {
 protected:
  void SetUp() override {
    // Must come before Open, because the build callback looks the clip up by name.
    AudioSystem::RegisterClip("test-shot", 0.05f);
    Open(
        [this](test::SceneBuild& b) {
          GameObject* root = b.Object("Turret");
          root->AddComponent<SphereCollider>()->isTrigger = true;
          // This radius decides who is noticed; the turret's own range of 20 is larger, so a
          // character inside the sphere is within it as well.
          root->GetComponent<SphereCollider>()->radius = 10;
          sound = root->AddComponent<AudioSource>();
          sound->playOnAwake = false;
          sound->clip = engine.audio().FindClip("test-shot");
          turret = root->AddComponent<PlayerTurret>();
          GameObject* rotator = b.Object("Rotator", root);
          // Raised by 1, so aiming at a character's origin on the ground tilts the turret slightly
          // downwards.
          rotator->transform().SetLocalPosition({0, 1, 0});
          tween = rotator->AddComponent<RotationTween>();
          tween->toEuler = {0, 90, 0};
          GameObject* muzzle = b.Object("Muzzle", rotator);
          muzzle->transform().SetLocalPosition({0, 0, 0.5f});
          flash = b.Object("Flash", muzzle);
          turret->lifeTime = 30;
          turret->fireRate = 1;
          turret->range = 20;
          turret->turretRotator = &rotator->transform();
          turret->bulletPosition = &muzzle->transform();
          turret->muzzelFlash = flash;
          turret->audioSource = sound;
          for (int i = 0; i < 2; ++i) enemies[i] = Character("Zombie " + std::to_string(i), b);
        },
        "Level");
  }
  AiAgent* Character(const std::string& name, test::SceneBuild& b, const char* tag = "Flesh") {
    GameObject* body = b.Object(name);
    body->tag = tag;
    body->layer = 13;
    body->transform().SetLocalPosition({0, 0, 100});
    // The capsule's centre is 0.9 above the body's origin, so the position a test sets is at
    // ground level, not mid-body.
    body->AddComponent<CapsuleCollider>()->center = {0, 0.9f, 0};
    auto* agent = body->AddComponent<AiAgent>();
    // Damage() subtracts from this same 1000, so the two must change together.
    agent->health = 1000;
    // Keeps the agent from walking, so it stays where Place puts it.
    agent->moveSpeed = 0;
    return agent;
  }
  void Place(AiAgent* agent, Vector3 at) { agent->transform().SetLocalPosition(at); }
  float Damage(int i) const { return 1000 - enemies[i]->health; }

  PlayerTurret* turret = nullptr;
  RotationTween* tween = nullptr;
  AudioSource* sound = nullptr;
  GameObject* flash = nullptr;
  AiAgent* enemies[2] = {};
};

TEST_F(PlayerTurretTest, AnEnemyInRangeIsFacedAndShotAtOnceThenAtTheTurretsRate) {
  EXPECT_FALSE(flash->activeSelf()) << "no flash before the first shot";
  // Lets the idle sweep run for a while first, so there is a movement to stop.
  Frames(30);
  Place(enemies[0], {6, 0, 0});
  Frames(1);
  Vector3 aim = turret->turretRotator->forward();
  // From the rotator at (0, 1, 0) to (6, 0, 0) the direction is (6, -1, 0) with length √37, so x
  // is about 0.986. A level aim would give 1, outside the tolerance of 0.01.
  EXPECT_NEAR(aim.x, 6 / std::sqrt(37.0f), 0.01f) << "faces the enemy's position";
  EXPECT_FLOAT_EQ(Damage(0), 20);
  EXPECT_TRUE(flash->activeSelf());
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_TRUE(tween->killed) << "the idle sweep stops where it is";
  // The waits add up to 0.45, 0.55, 0.95 and 1.05 s: the first pair brackets the flash going off
  // at 0.5 s, the second pair the next shot at 1 s.
  Seconds(0.45);
  EXPECT_TRUE(flash->activeSelf());
  Seconds(0.1);
  EXPECT_FALSE(flash->activeSelf()) << "off half the rate after the shot";
  Seconds(0.4);
  EXPECT_FLOAT_EQ(Damage(0), 20);
  Seconds(0.1);
  EXPECT_FLOAT_EQ(Damage(0), 40) << "the next shot a second after the first";
}

TEST_F(PlayerTurretTest, AWallInTheWayStillLetsTheTargetTakeTheShot) {
  GameObject* wall = engine.CreateObject("Wall");
  // Spans z 2.75 to 3.25 and y -1 to 3, squarely across the line from the muzzle to the target at
  // z 6.
  wall->AddComponent<BoxCollider>()->size = {4, 4, 0.5f};
  wall->transform().SetLocalPosition({0, 1, 3});
  Place(enemies[0], {0, 0, 6});
  Frames(1);
  EXPECT_FLOAT_EQ(Damage(0), 20);
}

TEST_F(PlayerTurretTest, OnlyFleshIsTargetedAndALeavingBodyClearsTheTarget) {
  Frames(1);
  GameObject* crate = engine.CreateObject("Crate");
  crate->AddComponent<SphereCollider>();
  // Well inside the sphere, so only the missing tag can keep it from being targeted.
  crate->transform().SetLocalPosition({2, 0, 0});
  Frames(3);
  EXPECT_FALSE(turret->currentTarget) << "an untagged body is ignored";

  Place(enemies[0], {5, 0, 0});
  Frames(1);
  // Enters a frame after the first enemy and just as near, so the turret must keep the target it
  // already has.
  Place(enemies[1], {-5, 0, 0});
  Frames(10);
  EXPECT_EQ(turret->currentTarget.Get(), &enemies[0]->transform());
  EXPECT_FLOAT_EQ(Damage(1), 0);
  // Beyond both the sphere's 10 and the range of 20.
  Place(enemies[0], {50, 0, 0});
  Frames(1);
  // The exit clears the target; the stay report of the next step picks the one still inside and
  // fires at once, whatever is left of the rate wait.
  EXPECT_EQ(turret->currentTarget.Get(), &enemies[1]->transform());
  EXPECT_FLOAT_EQ(Damage(1), 20);
}

TEST_F(PlayerTurretTest, ATargetThatIsRemovedStopsTheTurretAndTheTurretExpires) {
  Place(enemies[0], {5, 0, 0});
  Frames(1);
  // Taken after the turret has turned to its target, so any later movement would show.
  Quaternion facing = turret->turretRotator->rotation();
  engine.Destroy(&enemies[0]->gameObject());
  Frames(1);
  // Nothing here resets the target by hand; it has to read as empty once the character is
  // destroyed.
  EXPECT_FALSE(turret->currentTarget);
  Seconds(3);
  EXPECT_EQ(turret->turretRotator->rotation(), facing) << "no turning without a target";
  // With the two frames and 3 s already run, this comes to just under the 30 s lifeTime; the next
  // 0.2 s crosses it.
  Seconds(26.9);
  EXPECT_NE(engine.FindPath("Turret"), nullptr);
  Seconds(0.2);
  EXPECT_EQ(engine.FindPath("Turret"), nullptr) << "removed 30 s after it started";
}

}  // namespace
}  // namespace gw
