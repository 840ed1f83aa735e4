/*
 * Computes the texels of one surface layer on the CPU. For each texel centre SurfaceTexture takes
 * a grey value from Brightness, scales it and rounds it with Byte; the blob layer leaves that path
 * and gets a radial alpha instead. The patterns draw on Hash, directly or through Noise and
 * Fractal, with fixed seeds and no stored state, so the same layer and size give the same texels.
 */
#include "engine/platform/desktop/SurfaceTextures.h"

#include <algorithm>
#include <cmath>

namespace gw {
namespace {

// A repeatable hash of a lattice point, 0..1.
float Hash(int x, int y, int seed) {
  // Unsigned arithmetic wraps on overflow, where signed would be undefined, and takes negative
  // coordinates too.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

// Value noise with `cells` lattice cells across the tile, wrapping so that the tile repeats.
float Noise(float u, float v, int cells, int seed) {
  float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  // The smoothed weights have zero slope at the lattice points, so no crease shows between cells.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  auto at = [&](int i, int j) {
    // The second modulo is for negative indices: with 4 cells, 4 wraps to 0 and -1 to 3.
    return Hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed);
  };
  float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// The weights sum to 1, which keeps the result in 0..1, and every octave has a whole number of
// cells, so the sum still tiles.
float Fractal(float u, float v, int cells, int seed) {
  return 0.5f * Noise(u, v, cells, seed) + 0.3f * Noise(u, v, cells * 2, seed + 1) +
         0.2f * Noise(u, v, cells * 4, seed + 2);
}

// Distance (in tile units) from v to the nearest multiple of `step`.
float ToLine(float v, float step) {
  // For v 0.27 and step 0.125 the quotient is 2.16, f is 0.16 and the distance 0.02. Taking the
  // floor keeps f in 0..1 for negative v as well.
  float f = v / step - std::floor(v / step);
  return std::min(f, 1 - f) * step;
}

// Brightness 0..1 of a material at (u, v) in the tile; 1 tile is 2 m of surface.
float Brightness(SurfaceMaterial material, float u, float v) {
  switch (material) {
    case SurfaceMaterial::Ground: {
      float speckle = Hash(static_cast<int>(u * 128), static_cast<int>(v * 128), 7);
      return 0.62f + 0.3f * Fractal(u, v, 4, 3) + 0.1f * speckle;
    }
    case SurfaceMaterial::Brick: {
      constexpr float kRow = 1.0f / 8;  // 25 cm courses of 50 cm bricks
      int row = static_cast<int>(v / kRow);
      float shifted = u + (row % 2 ? 0.125f : 0.0f);
      // In an odd row u 0.95 shifts to 1.075, column 4, which wraps to 0: the same brick, and so
      // the same shade, as at u 0.05.
      int column = static_cast<int>(shifted / 0.25f) % 4;  // the brick across the edge is one
      bool mortar = ToLine(v, kRow) < 0.012f || ToLine(shifted, 0.25f) < 0.012f;
      if (mortar) return 0.95f;
      float brick = 0.7f + 0.18f * Hash(column, row, 11);
      return brick + 0.1f * (Fractal(u, v, 16, 5) - 0.5f);
    }
    case SurfaceMaterial::Concrete: {
      bool seam = ToLine(u, 0.5f) < 0.006f || ToLine(v, 0.5f) < 0.006f;
      float base = 0.8f + 0.14f * (Fractal(u, v, 8, 13) - 0.5f);
      float pores =
          Hash(static_cast<int>(u * 128), static_cast<int>(v * 128), 17) > 0.96f ? 0.1f : 0.0f;
      return (seam ? 0.6f : base) - pores;
    }
    case SurfaceMaterial::Wood: {
      constexpr float kPlank = 1.0f / 8;  // 25 cm planks
      int plank = static_cast<int>(v / kPlank);
      if (ToLine(v, kPlank) < 0.008f) return 0.45f;
      // 90 half waves make 45 whole periods over the tile; the noise bends them, with a seed of
      // its own for each plank.
      float grain = std::sin((v * 90 + 6 * Noise(u, v, 4, 19 + plank)) * 3.14159f);
      return 0.72f + 0.1f * Hash(plank, 0, 23) + 0.08f * grain;
    }
    case SurfaceMaterial::Metal: {
      float panelEdge = std::min(ToLine(u, 0.5f), ToLine(v, 0.5f));
      if (panelEdge < 0.006f) return 0.55f;
      // The shift puts the rivet centres at 0.03 and 0.53, clear of the seams.
      float du = ToLine(u - 0.03f, 0.5f), dv = ToLine(v - 0.03f, 0.5f);
      if (du * du + dv * dv < 0.012f * 0.012f) return 0.98f;  // rivets near each corner
      float streak = Hash(0, static_cast<int>(v * 128), 29);  // brushed along u
      return 0.76f + 0.06f * streak + 0.04f * Noise(u, v, 8, 31);
    }
    case SurfaceMaterial::Auto:
    case SurfaceMaterial::Plain:
      break;
  }
  return static_cast<float>(kNeutralTexel) / 255;
}

uint8_t Byte(float v) {
  return static_cast<uint8_t>(std::clamp(std::lround(v * 255), 0L, 255L));
}

}  // namespace

std::vector<uint8_t> SurfaceTexture(int layer, int size) {
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  // With the 255 in Byte this makes 250 times the brightness: 0.8 becomes 200, and the brightest
  // ground, 1.02, just reaches 255.
  float scale = static_cast<float>(kNeutralTexel) / 255 / 0.8f;  // an average texel is neutral
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
      uint8_t* p =
          &pixels[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) *
                  4];
      if (layer >= kBlobLayer) {
        float du = u - 0.5f, dv = v - 0.5f;
        float r = std::sqrt(du * du + dv * dv) * 2;  // 1 at the disc's rim
        // In the tile's corners r reaches about 1.4, so the clamp keeps alpha at 0 there.
        float alpha = std::clamp(1 - r, 0.0f, 1.0f);
        p[0] = p[1] = p[2] = 255;
        p[3] = Byte(alpha * alpha * (3 - 2 * alpha));
        continue;
      }
      auto material = static_cast<SurfaceMaterial>(std::clamp(layer, 0, kSurfaceMaterialCount - 1));
      bool plain = material == SurfaceMaterial::Plain || material == SurfaceMaterial::Auto;
      // Plain skips the scale, which would turn the neutral 200 into 196.
      uint8_t value = plain ? kNeutralTexel : Byte(Brightness(material, u, v) * scale);
      p[0] = p[1] = p[2] = value;
      p[3] = 255;
    }
  return pixels;
}

}  // namespace gw
