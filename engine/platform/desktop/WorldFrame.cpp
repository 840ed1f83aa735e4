/*
 * Decides whether two frame descriptions match by comparing their values bit for bit, from single
 * settings down through the look, the camera and its shape lists to the debug overlay. Types made
 * of floats go through memcmp, while structs that mix in other members are compared member by
 * member. Each step stops at the first difference, so only matching frames pay for the full walk.
 */
#include "engine/platform/desktop/WorldFrame.h"

#include <cstring>
#include <type_traits>

namespace gw {
namespace {

// Types made of floats alone, without padding, compared as their bytes.
static_assert(sizeof(Vector3) == 3 * sizeof(float));
static_assert(sizeof(Color) == 4 * sizeof(float));
static_assert(sizeof(Quaternion) == 4 * sizeof(float));
static_assert(sizeof(Matrix4) == 16 * sizeof(float));
// A float added to a type changes its size and stops the build here.
static_assert(sizeof(ShapeInstance) == 30 * sizeof(float));
static_assert(sizeof(DebugDraw::Line) == 10 * sizeof(float));
static_assert(sizeof(DebugDraw::Triangle) == 13 * sizeof(float));

// Unlike ==, this tells 0.0f from -0.0f and matches a NaN with the same bits.
template <class T>
bool Bits(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <class T>
bool ListBits(const std::vector<T>& a, const std::vector<T>& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  // An empty vector's data() may be null, which memcmp must not be given even for zero bytes.
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool Same(const ShapeDraw& a, const ShapeDraw& b) {
  return a.mesh == b.mesh && a.seeThrough == b.seeThrough && Bits(a.viewDepth, b.viewDepth) &&
         Bits(a.instance, b.instance);
}

bool Same(const std::vector<ShapeDraw>& a, const std::vector<ShapeDraw>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!Same(a[i], b[i])) return false;
  return true;
}

// Not one memcmp over the struct: the bools leave padding bytes, whose values are unspecified and
// could make equal looks differ.
bool Same(const FrameLook& a, const FrameLook& b) {
  return a.hasSun == b.hasSun && a.sky == b.sky && Bits(a.toLight, b.toLight) &&
         Bits(a.lightColor, b.lightColor) && Bits(a.ambient, b.ambient) &&
         Bits(a.skyTop, b.skyTop) && Bits(a.horizon, b.horizon) && Bits(a.fogStart, b.fogStart) &&
         Bits(a.fogScale, b.fogScale);
}

// The matrices first: in live play they differ every frame, and the comparison ends there.
bool Same(const CameraFrame& a, const CameraFrame& b) {
  return Bits(a.viewProjection, b.viewProjection) && Bits(a.eye, b.eye) &&
         Bits(a.forward, b.forward) && Bits(a.rotation, b.rotation) &&
         Bits(a.fieldOfView, b.fieldOfView) && Bits(a.background, b.background) &&
         Bits(a.sun, b.sun) && Same(a.draws, b.draws) && Same(a.blobs, b.blobs);
}

}  // namespace

// The overlay's lists come last, so they are read only once everything else matches.
bool SameWorldFrame(const WorldFrame& a, const WorldFrame& b) {
  if (a.width != b.width || a.height != b.height || a.quality != b.quality ||
      !Bits(a.fieldOfViewSetting, b.fieldOfViewSetting) || a.colorBlindSafe != b.colorBlindSafe ||
      !Bits(a.fade, b.fade) || !Bits(a.fadeAmount, b.fadeAmount) || a.hidden != b.hidden ||
      a.variant != b.variant || a.shadows != b.shadows || !Same(a.look, b.look) ||
      !Same(a.camera, b.camera))
    return false;
  return ListBits(a.overlay.lines, b.overlay.lines) &&
         ListBits(a.overlay.triangles, b.overlay.triangles);
}

}  // namespace gw
