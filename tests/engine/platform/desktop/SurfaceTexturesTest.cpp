/*
 * Checks the generated surface textures and the matrix that fits the sun's shadow box around the
 * view. Textures are square, with four bytes per texel stored row by row, and are requested by
 * layer number: the materials use their enum value, the blob shadow has a layer of its own. The
 * tests judge them by brightness, contrast, seams and alpha rather than by exact pixels.
 */
#include "engine/platform/desktop/SurfaceTextures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/platform/desktop/ShadowMap.h"

namespace gw {
namespace {

constexpr int kSize = 64;

// Reads only the first of a texel's four bytes as its brightness. Texel (1, 2) starts at byte (2 *
// 64 + 1) * 4 = 516.
int Grey(const std::vector<uint8_t>& t, int x, int y) {
  return t[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4];
}

double Average(const std::vector<uint8_t>& t) {
  double sum = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) sum += Grey(t, x, y);
  return sum / (kSize * kSize);
}

TEST(SurfaceTexturesTest, MaterialsHaveDetailAroundTheNeutralBrightness) {
  std::vector<uint8_t> plain = SurfaceTexture(static_cast<int>(SurfaceMaterial::Plain), kSize);
  // Exact equality works here: the sum is a whole number and 64 * 64 is a power of two, so the
  // division does not round.
  EXPECT_EQ(Average(plain), kNeutralTexel);
  for (SurfaceMaterial m :
       {SurfaceMaterial::Ground, SurfaceMaterial::Brick, SurfaceMaterial::Concrete,
        SurfaceMaterial::Wood, SurfaceMaterial::Metal}) {
    std::vector<uint8_t> t = SurfaceTexture(static_cast<int>(m), kSize);
    ASSERT_EQ(t.size(), static_cast<size_t>(kSize * kSize * 4));
    // A tinted shape keeps about the colour the designer chose.
    EXPECT_NEAR(Average(t), kNeutralTexel, 30) << SurfaceMaterialName(m);
    // The range starts reversed, so the first texel sets both ends.
    int lowest = 255, highest = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        lowest = std::min(lowest, Grey(t, x, y));
        highest = std::max(highest, Grey(t, x, y));
      }
    EXPECT_GT(highest - lowest, 25) << SurfaceMaterialName(m) << " has no detail";
    // Tiles meet without a seam: the jump across the edge is like the jumps inside.
    double edge = 0, inside = 0;
    for (int y = 0; y < kSize; ++y) {
      // The last and the first column become neighbours when the texture repeats; the two middle
      // columns give the usual jump to compare with. Only the seam between left and right is
      // measured.
      edge += std::abs(Grey(t, kSize - 1, y) - Grey(t, 0, y));
      inside += std::abs(Grey(t, kSize / 2, y) - Grey(t, kSize / 2 - 1, y));
    }
    // The extra 4 grey levels per row, 256 in all, keep the limit fair for a material whose middle
    // columns happen to be almost equal.
    EXPECT_LT(edge, inside * 2 + kSize * 4) << SurfaceMaterialName(m);
  }
}

TEST(SurfaceTexturesTest, TheBlobFadesFromItsCentreToNothingAtTheRim) {
  std::vector<uint8_t> blob = SurfaceTexture(kBlobLayer, kSize);
  auto alpha = [&](int x, int y) {
    return blob[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4 + 3];
  };
  EXPECT_GT(alpha(kSize / 2, kSize / 2), 240);
  // The second point is 12 texels from the centre, well inside the rim, so the fade must already
  // have begun there.
  EXPECT_GT(alpha(kSize / 2, kSize / 2), alpha(kSize / 2 + kSize / 5, kSize / 2));
  // Alpha must reach exactly 0 at the border, or the square edge of the shadow's plane would show
  // on the ground.
  EXPECT_EQ(alpha(0, kSize / 2), 0);
  EXPECT_EQ(alpha(0, 0), 0);
}

TEST(ShadowMapTest, TheSunsBoxCentresOnTheViewAndSpansTheRange) {
  Vector3 down{0, -1, 0}, centre{10, 0, 20};
  // The light shines straight down and the box reaches 30 units from the centre, so the centre
  // maps to 0 and a point 30 units away to the box's edge at 1.
  Matrix4 sun = ShadowMap::SunViewProjection(down, centre, 30, 1024);
  Vector3 c = sun.TransformPoint(centre);
  EXPECT_NEAR(c.x, 0, 0.01f);
  EXPECT_NEAR(c.y, 0, 0.01f);
  Vector3 edge = sun.TransformPoint(centre + Vector3{30, 0, 0});
  // Which way the map is turned is left open: adding both axes gives 1 whether world x falls on
  // the map's x or on its y.
  EXPECT_NEAR(std::fabs(edge.x) + std::fabs(edge.y), 1, 0.01f);
  // Higher is nearer the sun shining down.
  EXPECT_LT(sun.TransformPoint(centre + Vector3{0, 5, 0}).z, c.z);
  // A slanted sun and a zero direction give finite matrices.
  for (Vector3 d : {Vector3{0.3f, -0.8f, 0.5f}, Vector3{0, 0, 0}})
    for (float v : ShadowMap::SunViewProjection(d, centre, 30, 1024).m)
      EXPECT_TRUE(std::isfinite(v));
}

}  // namespace
}  // namespace gw
