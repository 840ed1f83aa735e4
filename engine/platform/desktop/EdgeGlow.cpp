/*
 * Maps a point's distance from the centre to a smoothed alpha.
 */
#include "engine/platform/desktop/EdgeGlow.h"

#include <algorithm>
#include <cmath>

namespace gw {

float EdgeGlowAlpha(const EdgeGlow& glow, float x, float y) {
  float x2 = x * x, y2 = y * y;
  float d = std::sqrt(std::sqrt(x2 * x2 + y2 * y2));
  float width = glow.outer - glow.inner;
  // An empty or reversed band becomes a hard step at inner, avoiding division by zero.
  float t = width > 0 ? std::clamp((d - glow.inner) / width, 0.0f, 1.0f) : (d >= glow.inner);
  // With the defaults, (1, 0) has t = 0.9 and alpha 0.972.
  return t * t * (3 - 2 * t);
}

}  // namespace gw
