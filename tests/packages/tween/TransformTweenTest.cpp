/*
 * These tests run position and rotation tweens on one lazily created object, stepping a headless
 * engine by whole frames and reading the transform back. The checks treat 60 frames as one second,
 * so 30 frames is halfway through a one-second tween.
 */
#include "packages/tween/TransformTween.h"

#include <gtest/gtest.h>

#include "engine/core/Services.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

class TransformTweenTest : public ::testing::Test, public test::EngineFixture {
 protected:
  Transform& Barrel() {
    if (!barrel_) barrel_ = engine.CreateObject("Barrel");
    return barrel_->transform();
  }
  // Reads barrel_ directly, so a test must call Barrel() first to create the object.
  int Running() { return static_cast<int>(barrel_->GetComponents<TransformTween>().size()); }

 private:
  GameObject* barrel_ = nullptr;
};

TEST_F(TransformTweenTest, ATweenReachesItsGoalInItsTimeAndRemovesItself) {
  MoveTo(Barrel(), {0, 0, 10}, 1);
  Frames(30);
  EXPECT_NEAR(Barrel().position().z, 5, 0.01f) << "halfway at half time";
  Frames(31);
  EXPECT_FLOAT_EQ(Barrel().position().z, 10);
  Frames(1);
  EXPECT_EQ(Running(), 0);
}

TEST_F(TransformTweenTest, StoppingEveryTweenLeavesTheTransformWhereItStands) {
  MoveTo(Barrel(), {0, 0, 10}, 1);
  RotateTo(Barrel(), Quaternion::Euler(0, 90, 0), 1);
  Frames(15);
  EXPECT_EQ(StopTweens(Barrel()), 2);
  // Sampled after the stop, so any tween still running would shift these values during the next 60
  // frames.
  Vector3 at = Barrel().position();
  Quaternion facing = Barrel().rotation();
  Frames(60);
  EXPECT_EQ(Barrel().position(), at);
  EXPECT_EQ(Barrel().rotation(), facing);
  EXPECT_EQ(Running(), 0);
  EXPECT_EQ(StopTweens(Barrel()), 0);
}

TEST_F(TransformTweenTest, ANewTweenOfTheSamePropertyReplacesTheOld) {
  MoveTo(Barrel(), {0, 0, 10}, 1);
  Frames(1);
  MoveTo(Barrel(), {5, 0, 0}, 0.5f);
  Frames(40);
  EXPECT_FLOAT_EQ(Barrel().position().x, 5);
  // The old goal was z = 10, so staying near 0 shows that the first move no longer drives the
  // object.
  EXPECT_NEAR(Barrel().position().z, 0, 0.2f);
  Time::SetTimeScale(0);
  RotateTo(Barrel(), Quaternion::Euler(0, 90, 0), 1);
  Frames(60);
  EXPECT_EQ(Barrel().rotation(), Quaternion::Identity()) << "game time stands still";
}

}  // namespace
}  // namespace gw
