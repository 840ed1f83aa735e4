#include "engine/platform/desktop/ClearMiddle.h"

#include <algorithm>
#include <cmath>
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

namespace {

// Texel rows a band adds to the hole (it spans three more: it overlaps the next by a texel, and a
// read mixes two rows).
constexpr int kStepRows = 3;

struct Run {
  int left = 0, right = -1;  // texel indexes, inclusive; empty when right < left
};

}  // namespace

std::vector<TextureRect> ClearStepsOf(const RgbaImage& image, const TextureRect& middle) {
  int w = image.width, h = image.height;
  std::vector<TextureRect> steps{middle};
  if (w < 3 || h < 3 || image.pixels.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4)
    return steps;
  auto clear = [&](int x, int y) { return image.at(x, y)[3] == 0; };
  // The middle's texels (ClearMiddleOf's rectangle, half a texel in) and its centre column.
  int x0 = static_cast<int>(std::lround(middle.u0 * static_cast<float>(w))) - 1;
  int x1 = static_cast<int>(std::lround(middle.u1 * static_cast<float>(w)));
  int y0 = static_cast<int>(std::lround(middle.t0 * static_cast<float>(h))) - 1;
  int y1 = static_cast<int>(std::lround(middle.t1 * static_cast<float>(h)));
  int cx = (x0 + x1) / 2;
  if (cx < 0 || cx >= w || y0 < 0 || y1 >= h) return steps;
  // Each row's transparent run through the centre column.
  std::vector<Run> runs(static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    if (!clear(cx, y)) continue;
    Run& run = runs[static_cast<size_t>(y)];
    run.left = run.right = cx;
    while (run.left > 0 && clear(run.left - 1, y)) --run.left;
    while (run.right < w - 1 && clear(run.right + 1, y)) ++run.right;
  }
  auto wide = [&](int y) {
    return runs[static_cast<size_t>(y)].right - runs[static_cast<size_t>(y)].left >= 2;
  };
  int top = y0, bottom = y1;
  while (top > 0 && wide(top - 1)) --top;
  while (bottom < h - 1 && wide(bottom + 1)) ++bottom;
  for (int a = top; a + 2 <= bottom; a += kStepRows) {
    int b = std::min(a + kStepRows + 2, bottom);
    int left = 0, right = w - 1;
    for (int y = a; y <= b; ++y) {
      left = std::max(left, runs[static_cast<size_t>(y)].left);
      right = std::min(right, runs[static_cast<size_t>(y)].right);
    }
    if (right - left < 2) continue;
    // As ClearMiddleOf: the texels a read inside mixes are the band's, with half a texel spare.
    steps.push_back({(static_cast<float>(left) + 1) / static_cast<float>(w),
                     (static_cast<float>(a) + 1) / static_cast<float>(h),
                     static_cast<float>(right) / static_cast<float>(w),
                     static_cast<float>(b) / static_cast<float>(h)});
  }
  return steps;
}

std::vector<Rect> FrameAround(const Rect& r, const std::vector<TextureRect>& clear, float grid) {
  // The clear rectangles in whole cells of the grid inside them (y up, as `r`).
  grid = std::max(grid, 1.0f);
  auto up = [&](float x) { return std::ceil(x / grid) * grid; };
  auto down = [&](float x) { return std::floor(x / grid) * grid; };
  struct Box {
    float x0, x1, y0, y1;
  };
  std::vector<Box> boxes;
  std::vector<float> edges{r.y, r.yMax()};
  for (const TextureRect& c : clear) {
    Box b{up(r.x + c.u0 * r.width), down(r.x + c.u1 * r.width), up(r.y + (1 - c.t1) * r.height),
          down(r.y + (1 - c.t0) * r.height)};
    b.y0 = std::max(b.y0, r.y), b.y1 = std::min(b.y1, r.yMax());
    if (b.x1 <= b.x0 || b.y1 <= b.y0) continue;
    boxes.push_back(b);
    edges.push_back(b.y0);
    edges.push_back(b.y1);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  // Strips between the edges, each with the hole across it (the widest box over the strip,
  // joined with those it meets); equal neighbours are one strip.
  struct Strip {
    float y0, y1;
    bool hole;
    float x0, x1;
  };
  std::vector<Strip> strips;
  for (size_t i = 0; i + 1 < edges.size(); ++i) {
    float ya = edges[i], yb = edges[i + 1];
    if (ya < r.y || yb > r.yMax()) continue;
    std::vector<const Box*> over;
    for (const Box& b : boxes)
      if (b.y0 <= ya && b.y1 >= yb) over.push_back(&b);
    Strip strip{ya, yb, !over.empty(), 0, 0};
    if (strip.hole) {
      const Box* widest = *std::max_element(
          over.begin(), over.end(),
          [](const Box* p, const Box* q) { return p->x1 - p->x0 < q->x1 - q->x0; });
      strip.x0 = widest->x0, strip.x1 = widest->x1;
      for (bool grew = true; grew;) {
        grew = false;
        for (const Box* b : over)
          if (b->x0 <= strip.x1 && b->x1 >= strip.x0 && (b->x0 < strip.x0 || b->x1 > strip.x1)) {
            strip.x0 = std::min(strip.x0, b->x0), strip.x1 = std::max(strip.x1, b->x1);
            grew = true;
          }
      }
    }
    if (!strips.empty() && strips.back().y1 == ya && strips.back().hole == strip.hole &&
        (!strip.hole || (strips.back().x0 == strip.x0 && strips.back().x1 == strip.x1)))
      strips.back().y1 = yb;
    else
      strips.push_back(strip);
  }
  std::vector<Rect> parts;
  for (const Strip& s : strips) {
    float height = s.y1 - s.y0;
    if (!s.hole) {
      parts.emplace_back(r.x, s.y0, r.width, height);
      continue;
    }
    if (s.x0 > r.x) parts.emplace_back(r.x, s.y0, s.x0 - r.x, height);
    if (s.x1 < r.xMax()) parts.emplace_back(s.x1, s.y0, r.xMax() - s.x1, height);
  }
  return parts;
}

}  // namespace gw
