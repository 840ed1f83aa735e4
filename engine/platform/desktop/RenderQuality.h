#pragma once

namespace gw {

// How much the renderer spends per frame. Low keeps the frame rate on a software renderer with
// two cores: flat lit colours, the fog and the blob shadows under characters, and the sky as the
// horizon's haze. Medium adds the procedural surface textures, the sky's gradient with the sun
// and the sun's shadow map; High makes the map larger, reach further and softens its edges.
enum class RenderQuality { Low = 0, Medium = 1, High = 2 };

struct QualityOptions {
  bool shadows = false;
  int shadowMapSize = 0;     // texels on a side
  float shadowRange = 0;     // metres from the shadowed centre to the map's edge
  bool softShadows = false;  // four filtered taps instead of one
  bool textures = false;     // procedural surface textures (else flat colours)
  bool mipmaps = false;      // surface textures read from their mip-maps
  bool skyGradient = false;  // the sky's gradient and sun (else the horizon's haze)
};

inline QualityOptions OptionsFor(RenderQuality quality) {
  switch (quality) {
    case RenderQuality::Low:
      return {};
    case RenderQuality::Medium:
      return {true, 1024, 30, false, true, true, true};
    case RenderQuality::High:
      return {true, 2048, 45, true, true, true, true};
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
