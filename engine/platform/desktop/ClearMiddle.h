#pragma once

#include <optional>
#include <vector>

#include "engine/platform/desktop/PngFile.h"
#include "engine/ui/Rect.h"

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

// More of the clear part than its `middle` (from ClearMiddleOf) in rectangles of the same kind:
// the middle, and bands a few texel rows high from the top of the clear part to its bottom, each
// as wide as its rows stay transparent around the middle's centre, so that a round hole is cut
// out in steps.
std::vector<TextureRect> ClearStepsOf(const RgbaImage& image, const TextureRect& middle);

// The parts of `r` to draw of a picture stretched over it (its first row at the top) whose
// clear rectangles are `clear`: they cover every pixel of `r` once, except pixels inside a clear
// rectangle (each shrunk to whole cells of a `grid` of pixels), which a read of the picture leaves
// transparent. The software rasterizer shades blocks of 4 x 4 pixels: on a grid of 4 no block is
// shaded twice, once for each part it lies in.
std::vector<Rect> FrameAround(const Rect& r, const std::vector<TextureRect>& clear, float grid = 1);

}  // namespace gw
