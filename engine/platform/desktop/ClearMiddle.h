#pragma once

#include <optional>

#include "engine/platform/desktop/PngFile.h"

namespace gw {

// A rectangle of a picture in texture coordinates: u from the left edge, t from the first row.
struct TextureRect {
  float u0 = 0, t0 = 0, u1 = 0, t1 = 0;
};

// The largest rectangle of `image` where a bilinear read gives alpha 0 (every texel it mixes is
// wholly transparent), kept half a texel inside so that rounding in the rasterizer stays in it;
// nothing when that is under `minShare` of the picture. Blending such a texel changes no pixel,
// so a stretched picture with a clear middle (an edge glow) can be drawn as a frame around it.
std::optional<TextureRect> ClearMiddleOf(const RgbaImage& image, float minShare = 0.05f);

}  // namespace gw
