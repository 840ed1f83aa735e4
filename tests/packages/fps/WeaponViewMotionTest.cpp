/*
 * Checks the motion of a held gun as plain arithmetic, without an engine. Advance moves the bob
 * and recoil on by a time step, Kick starts a recoil, and Pose turns the current state into an
 * offset and angles. Kick strength and reload progress are handed to Pose on each call, so a test
 * can pass zeros and -1 to see the bob alone.
 */
#include "packages/fps/WeaponViewMotion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace gw {
namespace {

constexpr float kFrame = 1.0f / 60;

// The largest sideways and downward bob over `seconds` at `speed`, after the bob has settled.
struct BobExtent {
  float side = 0, drop = 0;
};
BobExtent Walk(WeaponViewMotion& motion, float speed, float seconds) {
  BobExtent extent;
  for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
    motion.Advance(kFrame, speed, 5);
    WeaponPose pose = motion.Pose(0, 0, -1);
    extent.side = std::max(extent.side, std::fabs(pose.offset.x));
    // The drop is counted positive downwards; a gun that only rises leaves it at 0.
    extent.drop = std::max(extent.drop, -pose.offset.y);
  }
  return extent;
}

TEST(WeaponViewMotionTest, TheGunBobsOnlyWhileItsCarrierWalks) {
  WeaponViewMotion motion;
  BobExtent standing = Walk(motion, 0, 2);
  EXPECT_EQ(standing.side, 0);
  EXPECT_EQ(standing.drop, 0);

  Walk(motion, 5, 1);  // settle into the walk
  BobExtent walking = Walk(motion, 5, 2);
  // Poses are sampled once a frame and can step over the exact peak, hence the 5 percent of play.
  EXPECT_NEAR(walking.side, motion.bobSide, motion.bobSide * 0.05f);
  EXPECT_NEAR(walking.drop, motion.bobDrop, motion.bobDrop * 0.05f);

  Walk(motion, 0, 1);  // stopping fades the bob out
  WeaponPose still = motion.Pose(0, 0, -1);
  EXPECT_LT(std::fabs(still.offset.x), motion.bobSide * 0.01f);
}

TEST(WeaponViewMotionTest, AShotKicksTheGunBackAndUpAndItRecovers) {
  WeaponViewMotion motion;
  motion.Kick();
  // Right after a kick the recoil is full, so the pose shows the whole 0.05 and 8 passed in.
  WeaponPose kicked = motion.Pose(0.05f, 8, -1);
  EXPECT_FLOAT_EQ(kicked.offset.z, -0.05f);
  EXPECT_FLOAT_EQ(kicked.euler.x, -8) << "the muzzle climbs";

  motion.Kick();  // a second shot does not push further
  EXPECT_FLOAT_EQ(motion.Pose(0.05f, 8, -1).offset.z, -0.05f);

  float previous = motion.recoil();
  for (int i = 0; i < 30; ++i) {
    motion.Advance(kFrame, 0, 5);
    // The recoil has to shrink on every one of the 30 frames, with no pause or rebound.
    EXPECT_LT(motion.recoil(), previous);
    previous = motion.recoil();
  }
  EXPECT_LT(motion.recoil(), 0.01f) << "half a second later the kick is gone";
}

TEST(WeaponViewMotionTest, AReloadDipsTheGunMostHalfwayAndEndsAtRest) {
  WeaponViewMotion motion;
  struct Case {
    float progress;
    float drop;
  };
  // Progress runs from 0 to 1 and the drop is full at the middle; -1 stands for no reload and
  // gives none.
  const Case cases[] = {{0, 0}, {0.5f, motion.reloadDrop}, {1, 0}, {-1, 0}};
  for (const Case& c : cases) {
    WeaponPose pose = motion.Pose(0, 0, c.progress);
    EXPECT_NEAR(-pose.offset.y, c.drop, 1e-5f) << "at " << c.progress;
  }
  WeaponPose quarter = motion.Pose(0, 0, 0.25f);
  WeaponPose half = motion.Pose(0, 0, 0.5f);
  EXPECT_GT(std::fabs(half.euler.x), std::fabs(quarter.euler.x));
  EXPECT_FLOAT_EQ(half.euler.x, motion.reloadTilt);
  EXPECT_FLOAT_EQ(half.euler.z, motion.reloadRoll);
}

}  // namespace
}  // namespace gw
