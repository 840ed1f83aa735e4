/*
 * Checks that scaled and unscaled time advance side by side, and that whole-nanosecond frames do
 * not drift.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"

namespace gw {
namespace {

TEST(ClockTest, DeltaIsUnscaledTimeTimesScaleAndTimeSumsIt) {
  Clock clock;
  clock.Advance(Engine::kDefaultFrameNs);
  EXPECT_NEAR(clock.deltaTime(), 1.0 / 60, 1e-6);
  clock.SetTimeScale(0.5f);
  clock.Advance(Engine::kDefaultFrameNs);
  EXPECT_NEAR(clock.deltaTime(), 1.0 / 120, 1e-6);
  EXPECT_NEAR(clock.unscaledDeltaTime(), 1.0 / 60, 1e-6);
  clock.SetTimeScale(0);
  clock.Advance(Engine::kDefaultFrameNs);
  EXPECT_EQ(clock.deltaTime(), 0);
  // The third frame ran at scale 0, so only the first two add to scaled time, while unscaled time
  // counts all three.
  EXPECT_NEAR(clock.time(), 1.0 / 60 + 1.0 / 120, 1e-6);
  EXPECT_NEAR(clock.unscaledTime(), 3.0 / 60, 1e-6);
  EXPECT_EQ(clock.frameCount(), 3u);
  clock.SetTimeScale(-2);
  EXPECT_EQ(clock.timeScale(), 0) << "time never runs backwards";
}

TEST(ClockTest, SixtyFramesMakeASecondWithoutDrift) {
  Clock clock;
  // One hour of frames. A frame of 16,666,666 ns would end 144 µs short, so the length has to be
  // rounded up.
  for (int i = 0; i < 60 * 3600; ++i) clock.Advance(Engine::kDefaultFrameNs);
  EXPECT_GE(clock.nowNs(), 3600LL * 1'000'000'000);
  EXPECT_LT(clock.nowNs() - 3600LL * 1'000'000'000, Engine::kDefaultFrameNs);
}

}  // namespace
}  // namespace gw
