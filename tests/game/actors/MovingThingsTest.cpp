#include "game/actors/MovingThings.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "tests/game/CodeSceneFixture.h"

namespace gw {
namespace {

class MovingThingsTest : public ::testing::Test, public test::CodeSceneFixture {
 protected:
  MovingThings* Make(Vector3 dir, float speed, bool canrotate, float wait) {
    MovingThings* m = nullptr;
    Open(
        [&](test::SceneBuild& b) {
          m = b.With<MovingThings>("Thing");
          m->dir = dir;
          m->speed = speed;
          m->canrotate = canrotate;
          m->wait = wait;
          // Turned a quarter about y: travel is in world axes, spin about its own.
          m->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
        },
        "Level");
    return m;
  }
};

TEST_F(MovingThingsTest, MoveObjectStartsTravelInWorldAxesAfterItsWaitAndNeverStops) {
  MovingThings* m = Make({0, 0, 1}, 2, false, 1);
  Seconds(1);
  EXPECT_EQ(m->transform().position(), Vector3{}) << "still until told";
  m->MoveObject();
  Seconds(0.9);
  EXPECT_NEAR(m->transform().position().z, 0, 1e-4);
  Seconds(1.1);
  EXPECT_NEAR(m->transform().position().z, 2, 0.05) << "1 s after the wait, 2 per second";
  EXPECT_NEAR(m->transform().position().x, 0, 1e-4) << "world axes, not its own";
  Seconds(10);
  EXPECT_NEAR(m->transform().position().z, 22, 0.1);
}

TEST_F(MovingThingsTest, SpinsAboutItsOwnAxesEveryFrame) {
  MovingThings* m = Make({1, 0, 0}, 45, true, 0);
  Seconds(2);
  // 90 degrees about its own x after the quarter turn about y: its forward points down.
  Vector3 forward = m->transform().forward();
  EXPECT_NEAR(forward.y, -1, 0.02);
  EXPECT_EQ(m->transform().position(), Vector3{}) << "spinning is not travel";
}

}  // namespace
}  // namespace gw
