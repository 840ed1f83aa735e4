#include "engine/physics/StaticGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Quaternion.h"

namespace gw {
namespace {

// A box by its bottom centre and full size, as level designers place them.
WorldShape Block(Vector3 bottom, Vector3 size, float yaw = 0) {
  return WorldShape::Box(bottom + Vector3{0, size.y / 2, 0}, Quaternion::Euler(0, yaw, 0),
                         size * 0.5f);
}

WorldShape Floor() {
  return Block({0, -0.2f, 0}, {60, 0.2f, 60});
}

class StaticGeometryTest : public ::testing::Test {
 protected:
  StaticGeometry level;
  CharacterBody body;
  CharacterMotion motion;

  // Walks `frames` frames of `dt` seconds at `velocity` (m/s) from `feet`.
  Vector3 Walk(Vector3 feet, Vector3 velocity, int frames, float dt = 1.0f / 60) {
    for (int i = 0; i < frames; ++i)
      feet = level.MoveCharacter(feet, velocity * dt, dt, body, motion);
    return feet;
  }
};

TEST_F(StaticGeometryTest, AWallStopsTheCharacterAndItSlidesAlongIt) {
  // A wall across the way, its near face at z = 4.8.
  level.Rebuild({Floor(), Block({0, 0, 5}, {20, 3, 0.4f})});
  Vector3 end = Walk({0, 0, 0}, Vector3{1, 0, 1}.Normalized() * 5, 120);
  EXPECT_NEAR(end.z, 4.8f - body.radius, 0.02f) << "stopped by the wall's face";
  EXPECT_GT(end.x, 5.5f) << "and slid along it instead of sticking";
  EXPECT_NEAR(end.y, 0, 0.01f);

  // Straight into it: no creeping through, however long the push.
  end = Walk(end, {0, 0, 5}, 600);
  EXPECT_NEAR(end.z, 4.8f - body.radius, 0.02f);
}

TEST_F(StaticGeometryTest, LowLedgesAreClimbedAndHigherOnesStop) {
  struct Case {
    float height;
    bool climbed;
  };
  const Case cases[] = {{0.15f, true}, {0.4f, true}, {0.5f, false}, {1.0f, false}};
  for (const Case& c : cases) {
    level.Rebuild({Floor(), Block({0, 0, 5}, {10, c.height, 10})});  // a platform from z = 0
    motion = {};
    Vector3 end = Walk({0, 0, -3}, {0, 0, 4}, 90);
    if (c.climbed) {
      EXPECT_GT(end.z, 2) << c.height << " m: walked on";
      EXPECT_NEAR(end.y, c.height, 0.02f) << c.height << " m: stands on top";
    } else {
      EXPECT_NEAR(end.z, -body.radius, 0.02f) << c.height << " m: stopped at its face";
      EXPECT_NEAR(end.y, 0, 0.02f) << c.height << " m";
    }
  }
}

TEST_F(StaticGeometryTest, StairsOfLowStepsLeadUpAndBackDown) {
  std::vector<WorldShape> boxes{Floor()};
  for (int i = 1; i <= 4; ++i)  // four 0.3 m steps, 0.5 m deep, from z = 2, then a landing
    boxes.push_back(Block({0, 0, 0.5f * static_cast<float>(i) + 1.75f},
                          {3, 0.3f * static_cast<float>(i), 0.5f}));
  boxes.push_back(Block({0, 0, 6}, {3, 1.5f, 4}));
  level.Rebuild(boxes);
  Vector3 top = Walk({0, 0, 0}, {0, 0, 3}, 120);
  EXPECT_NEAR(top.y, 1.5f, 0.02f);
  Vector3 back = Walk(top, {0, 0, -3}, 120);
  EXPECT_NEAR(back.y, 0, 0.02f) << "followed the steps down to the floor";
}

TEST_F(StaticGeometryTest, NoSpeedOrFrameTimeCarriesACharacterThroughAThinWall) {
  struct Case {
    float speed;
    float dt;
  };
  const Case cases[] = {{5, 1.0f / 60}, {5, 0.5f}, {200, 1.0f / 60}, {1000, 0.25f}};
  level.Rebuild({Floor(), Block({0, 0, 5}, {20, 3, 0.05f})});
  for (const Case& c : cases) {
    motion = {};
    int frames = static_cast<int>(10 / (c.speed * c.dt)) + 2;  // enough to go 10 m
    Vector3 end = Walk({0, 0, 0}, {0, 0, c.speed}, frames, c.dt);
    EXPECT_LT(end.z, 5) << c.speed << " m/s, frames of " << c.dt << " s";
    EXPECT_NEAR(end.z, 5 - 0.025f - body.radius, 0.02f);
  }
}

TEST_F(StaticGeometryTest, ACharacterFallsOffAnEdgeButNotIntoAWorldWithoutFloor) {
  level.Rebuild({Floor(), Block({0, 0, 0}, {4, 2, 4})});
  Vector3 end = Walk({0, 2, 0}, {0, 0, 3}, 120);
  EXPECT_GT(end.z, 2.5f);
  EXPECT_NEAR(end.y, 0, 0.02f) << "landed on the floor below";

  // Walking off a roof that nothing lies below: the character slides off the edge and then
  // keeps its height.
  level.Rebuild({Block({0, 0, 0}, {4, 2, 4})});
  motion = {};
  end = Walk({0, 2, 0}, {0, 0, 3}, 120);
  EXPECT_GT(end.z, 2.5f);
  EXPECT_GT(end.y, 1.5f);
  EXPECT_FLOAT_EQ(Walk(end, {}, 60).y, end.y);
}

TEST_F(StaticGeometryTest, ACharacterPlacedInsideABoxIsPushedOut) {
  level.Rebuild({Floor(), Block({0, 0, 0}, {2, 3, 2})});
  Vector3 end = Walk({0.8f, 0, 0}, {}, 2);
  EXPECT_GE(end.x, 1 + body.radius - 0.02f);
}

TEST_F(StaticGeometryTest, WithoutGeometryAMoveIsAPlainWalk) {
  Vector3 end = level.MoveCharacter({1, 2, 3}, {1, 5, 1}, 0.1f, body, motion);
  EXPECT_FLOAT_EQ(end.x, 2);
  EXPECT_FLOAT_EQ(end.y, 2);
  EXPECT_FLOAT_EQ(end.z, 4);
}

TEST_F(StaticGeometryTest, LinesOfSightStopAtWalls) {
  level.Rebuild({Floor(), Block({0, 0, 5}, {4, 3, 0.4f}, 0)});
  std::optional<float> hit = level.Raycast({0, 1, 0}, {0, 1, 10});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(*hit, 4.8f, 0.01f);
  EXPECT_TRUE(level.LineOfSight({3, 1, 0}, {3, 1, 10})) << "beside the wall";
  EXPECT_TRUE(level.LineOfSight({0, 3.5f, 0}, {0, 3.5f, 10})) << "over it";
}

TEST_F(StaticGeometryTest, ASightLineMeetsTheNearestOfTurnedWallsAndMissesTheirCorners) {
  // A wall turned by 45 degrees at z = 5 and a plain one behind it at z = 9.
  level.Rebuild({Floor(), Block({0, 0, 5}, {4, 3, 0.4f}, 45), Block({0, 0, 9}, {4, 3, 0.4f})});
  std::optional<float> hit = level.Raycast({0, 1, 0}, {0, 1, 12});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(*hit, 5 - 0.2f * std::sqrt(2.0f), 0.01f) << "the turned wall's face, first";
  EXPECT_NEAR(*level.Raycast({0, 1, 12}, {0, 1, 0}), 12 - 9.2f, 0.01f) << "from the far side";
  // The turned wall runs from (-1.41, 6.41) to (1.41, 3.59): at x = -1.3 its near face is at
  // z = 6.3 - 0.28; a line that stops short of it crosses only the wall's bounds.
  EXPECT_NEAR(*level.Raycast({-1.3f, 1, 3}, {-1.3f, 1, 12}), 6.3f - 0.2f * std::sqrt(2.0f) - 3,
              0.01f);
  EXPECT_FALSE(level.Raycast({-1.3f, 1, 3}, {-1.3f, 1, 5.5f})) << "within the bounds, off the wall";
  EXPECT_FALSE(level.Raycast({0, 1, 9}, {0, 1, 12})) << "a line that starts inside a wall";
}

TEST_F(StaticGeometryTest, EveryChangeOfTheBoxesHasAGenerationOfItsOwn) {
  StaticGeometry other;
  level.Rebuild({Floor()});
  other.Rebuild({Floor()});
  uint64_t first = level.generation();
  EXPECT_NE(first, other.generation());
  level.Rebuild({Floor()});
  EXPECT_EQ(level.generation(), first) << "the same boxes again";
  level.Rebuild({Floor(), Block({0, 0, 5}, {4, 3, 0.4f}, 0)});
  EXPECT_NE(level.generation(), first);
  EXPECT_EQ(level.Raycast({0, 1, 0}, {0, 1, 10}).has_value(), true) << "the new box stands";
  first = level.generation();
  level.Rebuild({});
  EXPECT_NE(level.generation(), first);
  EXPECT_TRUE(level.empty());
}

}  // namespace
}  // namespace gw
