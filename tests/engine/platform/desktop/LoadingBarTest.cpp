/*
 * Checks the boxes that make up the loading bar for a given progress and window size. The frame is
 * rebuilt from its arguments on each call, so the tests compare separate frames. Boxes come in
 * drawing order: track, then fill if there is any, then label.
 */
#include "engine/platform/desktop/LoadingBar.h"

#include <gtest/gtest.h>

#include <limits>

namespace gw {
namespace {

// The far edges get 0.01 of slack for float rounding; the near edges must hold exactly.
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() + 0.01f &&
         inner.yMax() <= outer.yMax() + 0.01f;
}

TEST(LoadingBarTest, TheFillGrowsInsideItsTrackOnEveryScreen) {
  for (auto [w, h] : {std::pair{800, 600}, {1280, 720}, {1920, 1080}}) {
    Rect screen(0, 0, static_cast<float>(w), static_cast<float>(h));
    OverlayFrame empty = LoadingBarFrame(0, w, h);
    ASSERT_EQ(empty.boxes.size(), 2u) << "track and label, no fill yet";
    EXPECT_EQ(empty.boxes[1].label, "Loading 0%");
    // Starting from 0 makes the first comparison demand a fill of positive width at 10%.
    float previous = 0;
    for (float done : {0.1f, 0.5f, 1.0f}) {
      OverlayFrame frame = LoadingBarFrame(done, w, h);
      // The fill goes in between track and label, which moves the label from index 1 to index 2.
      ASSERT_EQ(frame.boxes.size(), 3u);
      const Rect& track = frame.boxes[0].rect;
      const Rect& fill = frame.boxes[1].rect;
      EXPECT_TRUE(Inside(track, screen)) << w << "x" << h;
      EXPECT_TRUE(Inside(fill, track)) << w << "x" << h << " at " << done;
      EXPECT_TRUE(Inside(frame.boxes[2].rect, screen));
      EXPECT_GT(fill.width, previous);
      previous = fill.width;
    }
    EXPECT_GT(previous, LoadingBarFrame(1, w, h).boxes[0].rect.width * 0.9f) << "full at 1";
    EXPECT_EQ(LoadingBarFrame(1, w, h).boxes[2].label, "Loading 100%");
  }
}

TEST(LoadingBarTest, OutOfRangeProgressIsClamped) {
  EXPECT_EQ(LoadingBarFrame(7, 1280, 720).boxes.back().label, "Loading 100%");
  EXPECT_EQ(LoadingBarFrame(-1, 1280, 720).boxes.back().label, "Loading 0%");
  // NaN compares false with everything, so a clamp built from plain comparisons can let it
  // through.
  EXPECT_EQ(LoadingBarFrame(std::numeric_limits<float>::quiet_NaN(), 1280, 720).boxes.back().label,
            "Loading 0%");
  EXPECT_TRUE(LoadingBarFrame(0.5f, 0, 0).boxes.empty());
}

}  // namespace
}  // namespace gw
