/*
 * Checks how the player's view is set up and turned by the mouse. Each test builds on a player
 * rig, sets the store, the hooks or the input axes, runs a frame and reads yaw, pitch or the
 * directions of body and camera. The settings and the starting view are taken up in the first
 * frame, so a test that changes them does so before running it.
 */
#include "packages/fps/LookController.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/packages/fps/PlayerRig.h"
#include "tests/packages/fps/RecordingHud.h"

namespace gw {
namespace {

class LookControllerTest : public ::testing::Test, public test::EngineFixture {
 protected:
  // The order of these members matters, as they are built from top to bottom: the hooks take the
  // address of hud, and look refers into rig.
  test::RecordingHud hud;
  test::ScopedFpsHooks hooks{&hud};
  test::PlayerRig rig = test::PlayerRig::Build(engine);
  LookController& look = *rig.look;

  Vector3 ViewDirection() const { return rig.camera->transform().forward(); }
};

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST_F(LookControllerTest, SensitivityComesFromTheStoreForBothAxes) {
  Frames(1);
  EXPECT_FLOAT_EQ(look.sensitivityX, 3.0f) << "the default when nothing is stored";
  EXPECT_FLOAT_EQ(look.sensitivityY, 3.0f);

  // A second rig is needed because the first has already read its sensitivity; this one has not
  // yet run a frame when the value is stored.
  test::PlayerRig other = test::PlayerRig::Build(engine);
  store.SetFloat("sensitivity", 7.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(other.look->sensitivityX, 7.5f);
  EXPECT_FLOAT_EQ(other.look->sensitivityY, 7.5f);
}

TEST_F(LookControllerTest, LookingTakesThePointer) {
  platform.SetCursorVisible(true);
  Frames(1);
  EXPECT_EQ(platform.CursorLock(), CursorLockMode::Locked);
  EXPECT_FALSE(platform.CursorVisible());
}

TEST_F(LookControllerTest, InitialViewComesFromTheRunningMatchManager) {
  hooks.SetInitialRotation(Quaternion::Euler(20, 90, 0));
  Frames(1);
  EXPECT_NEAR(look.yaw, 90, 1e-3f);
  EXPECT_NEAR(look.pitch, 20, 1e-3f);
  // The body takes just the yaw of 90, which turns its forward from +z to +x; the pitch of 20
  // shows in the camera alone.
  ExpectNear(rig.player->transform().forward(), {1, 0, 0}, "the body turns, it does not tilt");
  ExpectNear(ViewDirection(), Quaternion::Euler(20, 90, 0) * Vector3::Forward(), "the view");
}

TEST_F(LookControllerTest, WithoutAManagerTheSceneViewStays) {
  // The hook is there but has no rotation to give; further down there is no hook at all. Both must
  // keep the heading set in the scene.
  hooks.SetInitialRotation(std::nullopt);
  rig.player->transform().SetLocalRotation(Quaternion::Euler(0, -45, 0));
  Frames(1);
  EXPECT_NEAR(look.yaw, -45, 1e-3f);
  EXPECT_NEAR(look.pitch, 0, 1e-3f);

  FpsHooks::Instance().initialRotation = nullptr;  // no hook installed at all
  test::PlayerRig other = test::PlayerRig::Build(engine);
  other.player->transform().SetLocalRotation(Quaternion::Euler(0, 30, 0));
  Frames(1);
  EXPECT_NEAR(other.look->yaw, 30, 1e-3f);
}

TEST_F(LookControllerTest, MouseAxesTurnAndTiltBySensitivity) {
  store.SetFloat("sensitivity", 2);
  Frames(1);
  Input& input = engine.input();
  // With a sensitivity of 2, an axis value of 5 turns by 10 degrees and one of 4 tilts by 8; pitch
  // counts downwards as positive, hence -8.
  input.SetAxis("Mouse X", 5);
  input.SetAxis("Mouse Y", 4);
  Frames(1);
  EXPECT_NEAR(look.yaw, 10, 1e-3f);
  EXPECT_NEAR(look.pitch, -8, 1e-3f) << "moving the mouse up looks up";
  Frames(3);
  EXPECT_NEAR(look.yaw, 10, 1e-3f) << "mouse axes are per-frame movements";
  EXPECT_GT(ViewDirection().y, 0);
}

TEST_F(LookControllerTest, TiltStopsAtItsLimits) {
  Frames(1);
  // At the default sensitivity of 3 this asks for 300 degrees, far beyond either limit.
  engine.input().SetAxis("Mouse Y", -100);
  Frames(1);
  EXPECT_FLOAT_EQ(look.pitch, look.maxPitch);
  engine.input().SetAxis("Mouse Y", 100);
  Frames(1);
  EXPECT_FLOAT_EQ(look.pitch, look.minPitch);
}

TEST_F(LookControllerTest, NoLookingWhilePausedOrDead) {
  Frames(1);
  engine.clock().SetTimeScale(0);
  engine.input().SetAxis("Mouse X", 5);
  Frames(1);
  EXPECT_NEAR(look.yaw, 0, 1e-3f);
  // Time runs again before the player dies, so what follows tests death alone.
  engine.clock().SetTimeScale(1);
  rig.controller->TakeDamage(1000);
  // Set again because a mouse axis holds for one frame only.
  engine.input().SetAxis("Mouse X", 5);
  Frames(1);
  EXPECT_NEAR(look.yaw, 0, 1e-3f);
}

}  // namespace
}  // namespace gw
