#pragma once

namespace gw {

// A glow along the edges of a rectangle, clear in its middle: its alpha rises smoothly from 0 at
// `inner` to 1 at `outer` along a rounded-square distance from the centre (the fourth root of
// x^4 + y^4, with x and y from -1 to 1 across the rectangle), so that it hugs the edges more than
// a circle would. The interface computes it per pixel instead of reading a stretched picture of
// it, which costs the software rasterizer a filtered texture read over most of the screen.
struct EdgeGlow {
  float inner = 0.55f, outer = 1.05f;

  bool operator==(const EdgeGlow& other) const {
    return inner == other.inner && outer == other.outer;
  }
};

// The glow's alpha at (x, y), each from -1 to 1; the interface's shader computes the same.
float EdgeGlowAlpha(const EdgeGlow& glow, float x, float y);

}  // namespace gw
