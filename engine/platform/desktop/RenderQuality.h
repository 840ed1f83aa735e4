#pragma once

namespace gw {

// How much the renderer spends per frame. Low keeps the frame rate on a software renderer with
// two cores: no shadow map (the blob shadows under characters remain) and surface textures read
// without mip-maps. Medium adds the sun's shadow map and mip-maps; High makes the map larger,
// reach further and softens its edges.
enum class RenderQuality { Low = 0, Medium = 1, High = 2 };

struct QualityOptions {
  bool shadows = false;
  int shadowMapSize = 0;      // texels on a side
  float shadowRange = 0;      // metres from the shadowed centre to the map's edge
  bool softShadows = false;   // four filtered taps instead of one
  bool mipmaps = false;       // surface textures read from their mip-maps
};

inline QualityOptions OptionsFor(RenderQuality quality) {
  switch (quality) {
    case RenderQuality::Low:
      return {};
    case RenderQuality::Medium:
      return {true, 1024, 30, false, true};
    case RenderQuality::High:
      return {true, 2048, 45, true, true};
  }
  return {};
}

// A stored quality number to a level: out-of-range numbers fall to the nearest level.
inline RenderQuality QualityFromNumber(int number) {
  if (number <= 0) return RenderQuality::Low;
  if (number >= 2) return RenderQuality::High;
  return RenderQuality::Medium;
}

}  // namespace gw
