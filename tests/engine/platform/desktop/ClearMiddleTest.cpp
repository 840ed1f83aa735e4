#include "engine/platform/desktop/ClearMiddle.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace gw
