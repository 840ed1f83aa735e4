/*
 * Checks the player's hit points, the health and ammunition readouts, and walking. A recording
 * interface stands in for the real one and keeps each value and each game over it is given, so the
 * tests can count reports as well as compare them. Hit points are changed through TakeDamage and
 * Heal or set directly, and walking is driven by keys and axes. Time runs at 60 frames to the
 * second.
 */
#include "packages/fps/PlayerController.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/packages/fps/PlayerRig.h"
#include "tests/packages/fps/RecordingHud.h"

namespace gw {
namespace {

class PlayerControllerTest : public ::testing::Test, public test::EngineFixture {
 protected:
  // Built in this order: the hooks take the address of hud, so it must exist before them and
  // outlive them, and player refers into rig.
  test::RecordingHud hud;
  test::ScopedFpsHooks hooks{&hud};
  test::PlayerRig rig = test::PlayerRig::Build(engine);
  PlayerController& player = *rig.controller;
};

struct HealCase {
  float health, maxHealth, amount, expected;
};

TEST_F(PlayerControllerTest, HealRaisesUpToTheMaximumAndNeverHealsTheDying) {
  const HealCase cases[] = {
      {50, 100, 30, 80},      // below the maximum
      {20, 100, 90, 100},     // capped: the revive's 90 on a hurt player
      {100, 100, 10, 100},    // already full
      {145, 100, 10, 145},    // above the maximum (a medkit may overshoot): not lowered
      {1, 100, 10, 11},       // exactly 1 hit point still heals
      {0.5f, 100, 90, 0.5f},  // below 1: nothing
      {0, 100, 90, 0},        // dead: nothing
      {50, 100, -10, 50},     // a negative amount is no heal and no damage
  };
  for (const HealCase& c : cases) {
    // One player serves all cases and no frame runs between them, since a frame with 0 hit points
    // would end the match.
    player.health = c.health;
    player.maxHealth = c.maxHealth;
    player.Heal(c.amount);
    EXPECT_FLOAT_EQ(player.health, c.expected)
        << "health " << c.health << " max " << c.maxHealth << " heal " << c.amount;
  }
}

TEST_F(PlayerControllerTest, DamageToZeroCallsGameOverExactlyOnce) {
  player.health = 30;
  player.TakeDamage(20);
  EXPECT_EQ(hud.gameOvers, 0);
  EXPECT_FALSE(player.isDead());

  // 10 hit points are left here, so 25 would give -15; the result has to stop at 0.
  player.TakeDamage(25);
  EXPECT_EQ(hud.gameOvers, 1);
  EXPECT_TRUE(player.isDead());
  EXPECT_FLOAT_EQ(player.health, 0) << "hit points stop at 0";

  // More damage, healing and frames after death must neither end the match again nor bring the
  // player back.
  player.TakeDamage(10);
  player.Heal(90);
  Frames(5);
  EXPECT_EQ(hud.gameOvers, 1);
  EXPECT_FLOAT_EQ(player.health, 0);
  EXPECT_TRUE(HuntedPlayer::Live(engine).empty()) << "the AI characters leave a dead player alone";
}

TEST_F(PlayerControllerTest, HitPointsSetToZeroFromOutsideAlsoEndTheMatch) {
  // Lets the player start alive; the zero set next is then found by the update, with no call to
  // TakeDamage.
  Frames(1);
  player.health = 0;
  Frames(2);
  EXPECT_EQ(hud.gameOvers, 1);
  EXPECT_TRUE(player.isDead());
}

TEST_F(PlayerControllerTest, HealthReadoutReportsTheFirstFrameAndThenOnlyChanges) {
  Frames(1);
  EXPECT_EQ(hud.healthValues, (std::vector<float>{100}));
  Frames(3);
  EXPECT_EQ(hud.healthValues.size(), 1u) << "unchanged hit points are not reported again";

  player.TakeDamage(10);
  player.TakeDamage(5);
  Frames(1);
  EXPECT_EQ(hud.healthValues, (std::vector<float>{100, 85})) << "one report per frame";

  // Back to 85 before the frame ends: the readout compares with the value last shown, not with
  // each change.
  player.TakeDamage(10);
  player.Heal(10);
  Frames(1);
  EXPECT_EQ(hud.healthValues.size(), 2u) << "a change undone within the frame shows nothing";
}

TEST_F(PlayerControllerTest, HealthReadoutWaitsForAnInterfaceToShowTo) {
  PlayerHud* current = nullptr;
  // Captures the variable by reference, so the interface can appear later without installing
  // another hook. The health of 100 must not count as reported while there was nobody to show it
  // to.
  FpsHooks::Instance().hud = [&current] { return current; };
  Frames(2);
  EXPECT_TRUE(hud.healthValues.empty());
  current = &hud;
  Frames(1);
  EXPECT_EQ(hud.healthValues, (std::vector<float>{100}));
}

TEST_F(PlayerControllerTest, AmmoReadoutReportsTheMagazineWhenEitherNumberChanges) {
  WeaponController& gun = *rig.guns[15];
  // Set before the first frame, so the gun starts with these numbers and the first report is 10.
  gun.magazineSize = 10;
  gun.reserveRounds = 20;
  gun.fireRate = 0;
  Frames(30);  // the stored default weapon (slot 15) is drawn
  ASSERT_EQ(player.currentWeapon(), &gun);
  EXPECT_EQ(hud.ammoValues, (std::vector<int>{10}));

  gun.Fire();
  Frames(1);
  EXPECT_EQ(hud.ammoValues, (std::vector<int>{10, 9}));
  Frames(3);
  EXPECT_EQ(hud.ammoValues.size(), 2u);

  // The report follows both numbers but carries just the magazine count, so 9 is recorded a second
  // time.
  gun.reserveRounds = 15;  // only the reserve changes: the magazine count is shown again
  Frames(1);
  EXPECT_EQ(hud.ammoValues, (std::vector<int>{10, 9, 9}));
}

TEST_F(PlayerControllerTest, NoWeaponInHandMeansNoAmmoReadout) {
  // Stored before the first frame, as the weapon to draw is chosen from the store when the player
  // starts.
  store.SetInt("currentWeapon", 40);  // a weapon this inventory does not hold
  Frames(30);
  EXPECT_EQ(player.currentWeapon(), nullptr);
  EXPECT_TRUE(hud.ammoValues.empty());
}

// One way of walking: either a held key or an axis with its value, the other being null, and the
// heading in degrees. For example, an axis of 0.5 gives half the speed, 2.5 units in a second, and
// going left while facing 180 leads to +x.
struct WalkCase {
  const char* key;
  const char* axis;
  float axisValue;
  float yaw;
  Vector3 expected;  // after one second at walk speed 5
};

TEST_F(PlayerControllerTest, WalksOnTheGroundRelativeToItsHeading) {
  const WalkCase cases[] = {
      {"W", nullptr, 0, 0, {0, 0, 5}},
      {"S", nullptr, 0, 0, {0, 0, -5}},
      {"D", nullptr, 0, 0, {5, 0, 0}},
      {"A", nullptr, 0, 0, {-5, 0, 0}},
      {"W", nullptr, 0, 90, {5, 0, 0}},
      {nullptr, "Vertical", 0.5f, 0, {0, 0, 2.5f}},
      {nullptr, "Horizontal", -1, 180, {5, 0, 0}},
  };
  Frames(1);
  Input& input = engine.input();
  for (const WalkCase& c : cases) {
    // The heading is set through the look controller, which keeps its own yaw and turns the body
    // by it.
    rig.look->SetView(Quaternion::Euler(0, c.yaw, 0));
    rig.player->transform().SetLocalPosition({});
    if (c.key) input.SetKey(c.key, true);
    if (c.axis) input.SetAxis(c.axis, c.axisValue);
    Frames(60);
    // Keys and these axes hold until they are changed, so each case must let go or it would add to
    // the next.
    if (c.key) input.SetKey(c.key, false);
    if (c.axis) input.SetAxis(c.axis, 0);
    Vector3 at = rig.player->transform().position();
    EXPECT_NEAR(at.x, c.expected.x, 0.01f) << (c.key ? c.key : c.axis) << " yaw " << c.yaw;
    EXPECT_NEAR(at.y, c.expected.y, 0.01f) << (c.key ? c.key : c.axis) << " yaw " << c.yaw;
    EXPECT_NEAR(at.z, c.expected.z, 0.01f) << (c.key ? c.key : c.axis) << " yaw " << c.yaw;
  }
}

TEST_F(PlayerControllerTest, DiagonalWalkingIsNoFasterAndLookingDownDoesNotSinkIt) {
  Frames(1);
  // Looking 60 degrees down must not steer the walk into the ground: the movement follows the
  // heading, not the tilt.
  rig.look->SetView(Quaternion::Euler(60, 0, 0));
  engine.input().SetKey("W", true);
  engine.input().SetKey("D", true);
  Frames(60);
  Vector3 at = rig.player->transform().position();
  // Forward and sideways at 5 each would add up to about 7.07, so the combined direction has to be
  // limited to a length of 1.
  EXPECT_NEAR(at.Length(), 5, 0.01f);
  EXPECT_FLOAT_EQ(at.y, 0);
}

TEST_F(PlayerControllerTest, StandsStillWhilePausedOrDead) {
  Frames(1);
  engine.input().SetKey("W", true);
  engine.clock().SetTimeScale(0);
  Frames(30);
  EXPECT_FLOAT_EQ(rig.player->transform().position().z, 0);
  // The key is still held, so after time resumes it is death alone that keeps the player in place.
  engine.clock().SetTimeScale(1);
  player.TakeDamage(1000);
  Frames(30);
  EXPECT_FLOAT_EQ(rig.player->transform().position().z, 0);
}

}  // namespace
}  // namespace gw
