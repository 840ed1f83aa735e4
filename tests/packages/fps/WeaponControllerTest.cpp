/*
 * Fires a gun held by a complete player rig and checks its rate of fire, magazine, reload, damage
 * and aim. The fixture draws slot 15, then tests set the gun's public figures directly, call Fire
 * or Reload, and run frames to let game time pass. One frame is a sixtieth of a second, so waits
 * are given as frame counts slightly above the time needed. A shot's damage is visible as soon as
 * Fire returns, so those checks run no frame first.
 */
#include "packages/fps/WeaponController.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/physics/BoxCollider.h"
#include "packages/ai/AiAgent.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/packages/fps/PlayerRig.h"
#include "tests/packages/fps/RecordingHud.h"

namespace gw {
namespace {

class WeaponControllerTest : public ::testing::Test, public test::EngineFixture {
 protected:
  test::RecordingHud hud;
  test::ScopedFpsHooks hooks{&hud};
  test::PlayerRig rig = test::PlayerRig::Build(engine);
  // Bound to an element of rig.guns, so it has to be declared after `rig`, just as the hooks need
  // `hud` before them.
  WeaponController& gun = *rig.guns[15];

  void SetUp() override {
    Frames(1);
    // 20 frames are 0.33 s, longer than the default switch delay of 0.25 s.
    Frames(20);  // slot 15, the default, is in hand
    ASSERT_EQ(rig.controller->currentWeapon(), &gun);
  }

  // A standing target that neither moves nor fights back, its box centred at `at`.
  AiAgent* Target(Vector3 at, int layer = 0) {
    GameObject* body = engine.CreateObject("Target");
    body->layer = layer;
    body->transform().SetLocalPosition(at);
    auto* box = body->AddComponent<BoxCollider>();
    box->size = {1, 2, 1};
    auto* agent = body->AddComponent<AiAgent>();
    // With nothing in detection range the agent has no one to chase or attack, which is what keeps
    // it in place.
    agent->detectionRange = 0;
    return agent;
  }

  // Calls Fire once a frame for `frames` frames; gives the shots that left.
  int HoldTrigger(int frames) {
    // Returning the difference lets one test call this several times without resetting the gun's
    // counter.
    int before = gun.shotsFired;
    for (int i = 0; i < frames; ++i) {
      gun.Fire();
      Frames(1);
    }
    return gun.shotsFired - before;
  }
};

TEST_F(WeaponControllerTest, RateOfFireLimitsShotsPerSecond) {
  gun.magazineSize = 100;
  gun.roundsInMag = 100;
  gun.fireRate = 10;
  // At 10 shots a second the wait is 6 frames, so shots leave on frames 0, 6, 12 and so on to 54:
  // ten in all. The magazine of 100 keeps a reload from cutting in.
  EXPECT_EQ(HoldTrigger(60), 10) << "one second at 60 frames per second";

  gun.fireRate = 0;  // no limit: every Fire shoots
  EXPECT_EQ(HoldTrigger(5), 5);
}

TEST_F(WeaponControllerTest, TwoFiresInOneFrameShootOnce) {
  // No frame runs between the two calls, so the clock stands still and the second falls inside the
  // wait after the first.
  gun.Fire();
  gun.Fire();
  EXPECT_EQ(gun.shotsFired, 1);
  EXPECT_EQ(gun.currentRounds(), 29) << "a fresh gun starts with a full magazine of 30";
}

TEST_F(WeaponControllerTest, AnEmptyMagazineReloadsFromTheReserveAfterTheReloadTime) {
  gun.fireRate = 0;
  gun.magazineSize = 3;
  gun.roundsInMag = 3;
  gun.reserveRounds = 5;
  gun.reloadTime = 1;
  EXPECT_EQ(HoldTrigger(3), 3);
  EXPECT_TRUE(gun.isReloading) << "the last round starts the reload";
  EXPECT_EQ(HoldTrigger(30), 0) << "no shot while reloading";
  // The reload began with the third shot, and one frame ran after it. With the 30 held frames and
  // these 31 that makes 62, just past the 60 of a 1 s reload.
  Frames(31);
  EXPECT_FALSE(gun.isReloading);
  EXPECT_EQ(gun.roundsInMag, 3);
  // Three rounds moved from the reserve: 5 - 3 = 2.
  EXPECT_EQ(gun.reserveRounds, 2);

  EXPECT_EQ(HoldTrigger(3), 3);
  Frames(61);
  EXPECT_EQ(gun.roundsInMag, 2) << "only what the reserve holds";
  EXPECT_EQ(gun.reserveRounds, 0);
  // The trigger is pulled five times, but only the two loaded rounds leave. With the reserve at 0
  // the last one starts no reload.
  EXPECT_EQ(HoldTrigger(5), 2);
  EXPECT_FALSE(gun.isReloading) << "nothing left to reload";
  EXPECT_EQ(HoldTrigger(5), 0);
}

TEST_F(WeaponControllerTest, ReloadTopsUpAPartlyEmptyMagazineOnly) {
  gun.magazineSize = 10;
  gun.roundsInMag = 10;
  gun.Reload();
  EXPECT_FALSE(gun.isReloading) << "a full magazine needs no reload";
  gun.roundsInMag = 4;
  gun.reserveRounds = 20;
  gun.Reload();
  EXPECT_TRUE(gun.isReloading);
  Frames(91);  // 1.5 s by default
  EXPECT_EQ(gun.roundsInMag, 10);
  // The magazine lacked 10 - 4 = 6 rounds, and only those leave the reserve: 20 - 6 = 14.
  EXPECT_EQ(gun.reserveRounds, 14);
}

TEST_F(WeaponControllerTest, PuttingTheGunAwayCancelsItsReload) {
  gun.roundsInMag = 1;
  gun.Reload();
  ASSERT_TRUE(gun.isReloading);
  rig.inventory->SelectWeapon(3);
  // Two seconds outlast the default 1.5 s reload, so a reload still running in the holster would
  // have filled the magazine by now.
  Frames(120);
  EXPECT_FALSE(gun.isReloading);
  EXPECT_EQ(gun.roundsInMag, 1);

  rig.inventory->SelectWeapon(15);
  Frames(20);
  gun.Reload();
  EXPECT_TRUE(gun.isReloading) << "a cancelled reload does not block the next one";
}

TEST_F(WeaponControllerTest, AHolsteredGunDoesNotFire) {
  WeaponController& holstered = *rig.guns[2];
  holstered.Fire();
  EXPECT_EQ(holstered.shotsFired, 0);
}

TEST_F(WeaponControllerTest, FireIsAnOperationSentByName) {
  EXPECT_EQ(SendOperation(gun.gameObject(), "Fire"), 1);
  EXPECT_EQ(gun.shotsFired, 1);
}

TEST_F(WeaponControllerTest, AShotDamagesTheAgentItHits) {
  // The target stands at the camera's height of 1.6, straight ahead of the unturned view.
  AiAgent* agent = Target({0, 1.6f, 10});
  gun.damage = 25;
  gun.Fire();
  EXPECT_FLOAT_EQ(agent->health, 75);
}

TEST_F(WeaponControllerTest, AShotOnAPartOfTheCharacterDamagesTheCharacter) {
  GameObject* character = engine.CreateObject("Zombie");
  character->transform().SetLocalPosition({0, 0, 10});
  auto* agent = character->AddComponent<AiAgent>();
  agent->detectionRange = 0;
  // The collider sits on the child and the agent on its parent, so the hit has to be passed up the
  // hierarchy to find whom to damage.
  GameObject* head = engine.CreateObject("Head", character);
  head->transform().SetLocalPosition({0, 1.6f, 0});
  head->AddComponent<BoxCollider>();
  gun.Fire();
  // The gun's default damage is 20, and the agent starts with 100 health.
  EXPECT_FLOAT_EQ(agent->health, 80);
}

struct MissCase {
  const char* why;
  Vector3 targetAt;
  int targetLayer;
  float range;
  int mask;
  bool wallInFront;
};

TEST_F(WeaponControllerTest, AShotThatDoesNotReachTheAgentDoesNoDamage) {
  // Each case spoils one condition of a hit. The box is 1 wide and deep, so 3 to the side clears
  // its half width of 0.5, and a range of 8 stops short of its near face at 9.5. The third mask
  // has just bit 9 cleared, the target's layer.
  const MissCase cases[] = {
      {"off the line of fire", {3, 1.6f, 10}, 0, 100, ~0, false},
      {"beyond the range", {0, 1.6f, 10}, 0, 8, ~0, false},
      {"on a layer outside the mask", {0, 1.6f, 10}, 9, 100, ~(1 << 9), false},
      {"behind a wall", {0, 1.6f, 10}, 0, 100, ~0, true},
  };
  // Only one frame passes between cases. Under a rate limit a later shot might not leave at all,
  // and its case would pass without testing anything.
  gun.fireRate = 0;
  for (const MissCase& c : cases) {
    AiAgent* agent = Target(c.targetAt, c.targetLayer);
    GameObject* wall = nullptr;
    if (c.wallInFront) {
      wall = engine.CreateObject("Wall");
      wall->transform().SetLocalPosition({0, 1.6f, 5});
      wall->AddComponent<BoxCollider>()->size = {4, 4, 0.2f};
    }
    gun.range = c.range;
    gun.hitLayerMask = c.mask;
    gun.Fire();
    EXPECT_FLOAT_EQ(agent->health, 100) << c.why;
    // A target or wall left standing would catch the shots of later cases.
    engine.Destroy(&agent->gameObject());
    if (wall) engine.Destroy(wall);
    Frames(1);
  }
}

// The order of choice is the gun's own aim, then the inventory's, then the gun's transform, which
// serves when both others are unset.
TEST_F(WeaponControllerTest, ShotsLeaveFromTheInventorysAimUnlessTheGunHasItsOwn) {
  EXPECT_EQ(&gun.aim(), &rig.camera->transform());
  GameObject* muzzle = engine.CreateObject("Muzzle", &gun.gameObject());
  gun.aimTransform = &muzzle->transform();
  EXPECT_EQ(&gun.aim(), &muzzle->transform());
  rig.inventory->aimTransform.Reset();
  gun.aimTransform.Reset();
  EXPECT_EQ(&gun.aim(), &gun.transform());
}

TEST_F(WeaponControllerTest, TheAimFollowsTheView) {
  AiAgent* agent = Target({10, 1.6f, 0});
  gun.Fire();
  EXPECT_FLOAT_EQ(agent->health, 100);
  // Waits out the default rate of fire, so that the second Fire really shoots.
  Frames(10);
  // A yaw of 90 degrees turns the view from +z to +x, where the target stands. No frame runs
  // before Fire, so the shot has to use the new view at once.
  rig.look->SetView(Quaternion::Euler(0, 90, 0));
  gun.Fire();
  EXPECT_FLOAT_EQ(agent->health, 80);
}

}  // namespace
}  // namespace gw
