#include "engine/platform/desktop/ClearMiddle.h"

#include <vector>

namespace gw {

std::optional<TextureRect> ClearMiddleOf(const RgbaImage& image, float minShare) {
  int w = image.width, h = image.height;
  if (w < 3 || h < 3 || image.pixels.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4)
    return std::nullopt;
  // The largest rectangle of transparent texels: per row, the run of transparent texels above
  // each column, and the widest bar under that skyline.
  std::vector<int> above(static_cast<size_t>(w), 0);
  std::vector<int> stack;
  long best = 0;
  int bestX0 = 0, bestX1 = 0, bestY0 = 0, bestY1 = 0;  // texel indexes, inclusive
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      above[static_cast<size_t>(x)] =
          image.at(x, y)[3] == 0 ? above[static_cast<size_t>(x)] + 1 : 0;
    stack.clear();
    for (int x = 0; x <= w; ++x) {
      int height = x < w ? above[static_cast<size_t>(x)] : 0;
      while (!stack.empty() && above[static_cast<size_t>(stack.back())] >= height) {
        int tall = above[static_cast<size_t>(stack.back())];
        stack.pop_back();
        int left = stack.empty() ? 0 : stack.back() + 1;
        long area = static_cast<long>(tall) * (x - left);
        if (area > best) {
          best = area;
          bestX0 = left, bestX1 = x - 1, bestY0 = y - tall + 1, bestY1 = y;
        }
      }
      stack.push_back(x);
    }
  }
  // A bilinear read at texel coordinate c (c = coordinate * size - 1/2) mixes texels floor(c) and
  // floor(c) + 1: between the first texel and the last of the run both are transparent. Half a
  // texel more on each side leaves room for rounding.
  if (bestX1 - bestX0 < 2 || bestY1 - bestY0 < 2) return std::nullopt;
  TextureRect r{(static_cast<float>(bestX0) + 1) / static_cast<float>(w),
                (static_cast<float>(bestY0) + 1) / static_cast<float>(h),
                static_cast<float>(bestX1) / static_cast<float>(w),
                static_cast<float>(bestY1) / static_cast<float>(h)};
  if ((r.u1 - r.u0) * (r.t1 - r.t0) < minShare) return std::nullopt;
  return r;
}

}  // namespace gw
