/*
 * Checks the gain each ear gets from a sound's position, first the falloff with distance alone and
 * then the full stereo result. The pan tests share a listener and settings and vary the sound's
 * position, the listener's turn or the blend. Many of them sit at the minimum distance, where the
 * falloff is 1, so that only the panning shows.
 */
#include "engine/audio/SpatialGain.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gw {
namespace {

TEST(SpatialGainTest, FalloffIsFullUpToTheMinimumAndSilentFromTheMaximum) {
  struct Case {
    float distance, min, max, expected;
  };
  // At 2 in 1..3 the inverse gives 1/2 and the taper (3 - 2) / (3 - 1) = 1/2, together 0.25. With
  // minimum and maximum equal there is no taper to divide by: the sound is full at that distance
  // and silent beyond it. A NaN distance counts as full volume.
  for (Case c : {Case{0, 1, 50, 1}, Case{1, 1, 50, 1}, Case{50, 1, 50, 0}, Case{80, 1, 50, 0},
                 Case{2, 1, 3, 0.25f},  // half the inverse, half-way down the taper
                 Case{5, 5, 5, 1}, Case{6, 5, 5, 0}, Case{std::nanf(""), 1, 50, 1}}) {
    EXPECT_NEAR(DistanceFalloff(c.distance, c.min, c.max), c.expected, 1e-5f)
        << c.distance << " in " << c.min << ".." << c.max;
  }
  float last = 1;
  for (float d = 1; d <= 50; d += 0.5f) {
    float now = DistanceFalloff(d, 1, 50);
    EXPECT_LE(now, last) << "louder farther away at " << d;
    last = now;
  }
}

class SpatialPanTest : public ::testing::Test {
 protected:
  // The listener at the origin looking down +z, its right ear towards +x.
  AudioListenerPose listener{{0, 0, 0}, {1, 0, 0}};
  // Fully placed, full volume up to 1 and silent from 50.
  SpatialSettings placed{1, 1, 50};
};

TEST_F(SpatialPanTest, ASoundToOneSideIsLouderInThatEarButHeardInBoth) {
  StereoGain right = SpatialGain(listener, {1, 0, 0}, placed);
  EXPECT_NEAR(right.right, 1, 1e-5f);
  EXPECT_GT(right.left, 0.05f);
  EXPECT_LT(right.left, 0.5f);
  StereoGain left = SpatialGain(listener, {-1, 0, 0}, placed);
  EXPECT_NEAR(left.left, right.right, 1e-5f);
  EXPECT_NEAR(left.right, right.left, 1e-5f);
}

TEST_F(SpatialPanTest, AheadAndBehindSoundAlikeInBothEars) {
  // The last position is the listener's own, which has no direction; it must come out centred and
  // not as NaN.
  for (Vector3 at : {Vector3{0, 0, 1}, Vector3{0, 0, -1}, Vector3{0, 0, 0}}) {
    StereoGain g = SpatialGain(listener, at, placed);
    EXPECT_NEAR(g.left, 1, 1e-5f);
    EXPECT_NEAR(g.right, 1, 1e-5f);
  }
  StereoGain far = SpatialGain(listener, {0, 0, 10}, placed);
  EXPECT_NEAR(far.left, DistanceFalloff(10, 1, 50), 1e-5f);
  EXPECT_NEAR(far.left, far.right, 1e-6f);
}

TEST_F(SpatialPanTest, TheListenersTurnDecidesTheSide) {
  // The right ear now points to -x, so a sound at +x lies on the left.
  AudioListenerPose turned{{0, 0, 0}, {-1, 0, 0}};  // facing -z
  StereoGain g = SpatialGain(turned, {1, 0, 0}, placed);
  EXPECT_GT(g.left, g.right);
}

TEST_F(SpatialPanTest, BlendMixesWithPlainStereoAndBadInputPlaysPlain) {
  StereoGain flat = SpatialGain(listener, {60, 0, 0}, {0, 1, 50});
  EXPECT_EQ(flat.left, 1);
  EXPECT_EQ(flat.right, 1);
  // At 60 the placed gain is 0, so half of it mixed with half of the plain gain 1 gives 0.5 in
  // both ears.
  StereoGain half = SpatialGain(listener, {60, 0, 0}, {0.5f, 1, 50});  // silent when placed
  EXPECT_NEAR(half.left, 0.5f, 1e-5f);
  EXPECT_NEAR(half.right, 0.5f, 1e-5f);
  StereoGain nan = SpatialGain(listener, {std::nanf(""), 0, 0}, placed);
  EXPECT_EQ(nan.left, 1);
  StereoGain badBlend = SpatialGain(listener, {60, 0, 0}, {std::nanf(""), 1, 50});
  EXPECT_EQ(badBlend.right, 1);
}

}  // namespace
}  // namespace gw
