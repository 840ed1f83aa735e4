#include "engine/platform/desktop/ClearMiddle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace gw {
namespace {

// A white picture of `alpha`, with a block of transparent texels from (x0, y0) to (x1, y1)
// inclusive (rows from the first).
RgbaImage PictureWithHole(int w, int h, int x0, int y0, int x1, int y1, uint8_t alpha = 200) {
  RgbaImage image;
  image.width = w;
  image.height = h;
  image.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool hole = x >= x0 && x <= x1 && y >= y0 && y <= y1;
      image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 +
                   3] = hole ? 0 : alpha;
    }
  return image;
}

TEST(ClearMiddleTest, TheClearBlockShrinksByHalfATexelInsideWhatABilinearReadMixes) {
  // Off the centre and not square, so that a swapped or mirrored axis shows.
  RgbaImage image = PictureWithHole(40, 20, 8, 4, 29, 13);
  std::optional<TextureRect> clear = ClearMiddleOf(image);
  ASSERT_TRUE(clear);
  EXPECT_FLOAT_EQ(clear->u0, 9.0f / 40);
  EXPECT_FLOAT_EQ(clear->u1, 29.0f / 40);
  EXPECT_FLOAT_EQ(clear->t0, 5.0f / 20);
  EXPECT_FLOAT_EQ(clear->t1, 13.0f / 20);
  // Every texel a read inside it mixes is transparent (texel coordinate c = s * size - 1/2).
  for (float s : {clear->u0, clear->u1}) {
    float c = s * 40 - 0.5f;
    EXPECT_GE(std::floor(c), 8);
    EXPECT_LE(std::floor(c) + 1, 29);
  }
}

TEST(ClearMiddleTest, PicturesWithoutAGoodShareOfClearMiddleHaveNone) {
  struct Case {
    const char* what;
    RgbaImage image;
  };
  Case cases[] = {
      {"no transparent texel", PictureWithHole(32, 32, 1, 1, 0, 0)},
      {"a clear block under the share", PictureWithHole(32, 32, 10, 10, 14, 14)},
      {"a line two texels wide", PictureWithHole(32, 32, 0, 10, 31, 11)},
      {"too small a picture", PictureWithHole(2, 2, 0, 0, 1, 1)},
  };
  for (const Case& c : cases) EXPECT_FALSE(ClearMiddleOf(c.image)) << c.what;
  // A wholly transparent picture is all middle.
  EXPECT_TRUE(ClearMiddleOf(PictureWithHole(16, 16, 0, 0, 15, 15)));
}

// A picture clear in a disk off its centre: the steps cut out more of it than the middle alone,
// and the frame around them covers each pixel at most once and every pixel whose read mixes a
// texel that is not transparent.
TEST(ClearMiddleTest, TheFrameAroundTheStepsLeavesOutOnlyPixelsThatReadTransparentTexels) {
  constexpr int kW = 48, kH = 40;
  RgbaImage image = PictureWithHole(kW, kH, 0, 0, -1, -1);
  auto clear = [](int x, int y) { return std::hypot(x - 26.0f, y - 18.0f) < 15; };
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (clear(x, y)) image.pixels[(static_cast<size_t>(y) * kW + x) * 4 + 3] = 0;
  std::optional<TextureRect> middle = ClearMiddleOf(image);
  ASSERT_TRUE(middle);
  std::vector<TextureRect> steps = ClearStepsOf(image, *middle);

  const Rect r(10, 20, 300, 170);
  auto holeArea = [&](const std::vector<TextureRect>& holes, float grid) {
    float area = r.width * r.height;
    for (const Rect& part : FrameAround(r, holes, grid)) area -= part.width * part.height;
    return area;
  };
  EXPECT_FLOAT_EQ(holeArea({}, 1), 0);

  // On the rasterizer's grid of blocks as on single pixels.
  for (float grid : {1.0f, 4.0f}) {
    EXPECT_GT(holeArea(steps, grid), holeArea({*middle}, 1) * (grid > 1 ? 1.1f : 1.3f))
        << "grid " << grid;
    std::vector<Rect> parts = FrameAround(r, steps, grid);
    for (int py = 20; py < 190; ++py)
      for (int px = 10; px < 310; ++px) {
        float x = static_cast<float>(px) + 0.5f, y = static_cast<float>(py) + 0.5f;
        int covered =
            static_cast<int>(std::count_if(parts.begin(), parts.end(), [&](const Rect& p) {
              return x >= p.x && x < p.xMax() && y >= p.y && y < p.yMax();
            }));
        ASSERT_LE(covered, 1) << "drawn twice at " << px << ", " << py;
        if (covered) continue;
        // The texels a bilinear read at the pixel's centre mixes (rows from the top).
        float cx = (x - r.x) / r.width * kW - 0.5f, cy = (1 - (y - r.y) / r.height) * kH - 0.5f;
        int x0 = static_cast<int>(std::floor(cx)), y0 = static_cast<int>(std::floor(cy));
        for (int ty = y0; ty <= y0 + 1; ++ty)
          for (int tx = x0; tx <= x0 + 1; ++tx)
            ASSERT_TRUE(clear(tx, ty)) << "left out at " << px << ", " << py;
      }
  }
}

}  // namespace
}  // namespace gw
