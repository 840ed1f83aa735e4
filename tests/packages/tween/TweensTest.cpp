/*
 * Rotation tweens are started on one object and may drive the transform of another. The tests step
 * the engine to a known point in the sweep and read the yaw, then check that killing by transform
 * stops the right tweens.
 */
#include "packages/tween/Tweens.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "packages/tween/RotationTween.h"
#include "tests/engine/core/EngineFixture.h"

namespace gw {
namespace {

class TweensTest : public ::testing::Test, public test::EngineFixture {
 protected:
  RotationTween* Sweep(GameObject* on, Transform* target = nullptr) {
    auto* tween = on->AddComponent<RotationTween>();
    tween->toEuler = {0, 90, 0};
    tween->duration = 1;
    if (target) tween->target = target;
    return tween;
  }
  static float Yaw(const Transform& t) { return t.localRotation().EulerAngles().y; }
};

TEST_F(TweensTest, ASweepGoesThereAndBack) {
  GameObject* head = engine.CreateObject("Head");
  Sweep(head);
  engine.StepFrames(30);
  EXPECT_NEAR(Yaw(head->transform()), 45, 2);
  engine.StepFrames(60);
  // Frame 90 is 1.5 durations in: 60 frames out to 90 degrees, then 30 back to 45.
  EXPECT_NEAR(Yaw(head->transform()), 45, 2) << "halfway back";
}

TEST_F(TweensTest, KillStopsEveryTweenOnThatTransformWhereItIs) {
  GameObject* head = engine.CreateObject("Head");
  GameObject* other = engine.CreateObject("Other");
  Sweep(head);
  Sweep(other, &head->transform());  // drives the head from elsewhere
  RotationTween* own = Sweep(other);
  engine.StepFrames(30);
  float yaw = Yaw(head->transform());
  // The count is 2 because tweens are matched by the transform they drive, not by the object that
  // holds them.
  EXPECT_EQ(Tweens::Kill(head->transform()), 2);
  engine.StepFrames(30);
  EXPECT_EQ(Yaw(head->transform()), yaw) << "left where it was, not completed";
  EXPECT_FALSE(own->killed) << "tweens of other transforms run on";
  EXPECT_EQ(Tweens::Kill(head->transform()), 0);
}

}  // namespace
}  // namespace gw
