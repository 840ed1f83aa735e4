#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/data/Codec.h"
#include "engine/scene/SignalTint.h"
#include "engine/scene/SurfaceMaterial.h"

namespace gw {

enum class ShapeKind { Box, Sphere, Capsule, Plane };

const char* ShapeKindName(ShapeKind kind);

// Written by name in scene files: "Box", "Sphere", "Capsule" or "Plane".
template <>
struct Codec<ShapeKind> {
  static constexpr const char* kKind = "shape kind";
  static Json Write(const ShapeKind& kind, const WriteContext&) { return ShapeKindName(kind); }
  static Error Read(const Json& j, ShapeKind& kind, ReadContext& ctx);
};

// A plain coloured volume that the desktop renderer draws for a level object; headless runs ignore
// it. It fills `size` (local units, before the transform's scale) around `center`: a box of that
// size, the sphere (ellipsoid) inside it, a capsule `size.y` tall and as wide as the smaller of
// `size.x` and `size.z`, or a flat plane `size.x` by `size.z` facing up. Its surface is
// `material`'s procedural texture tinted by `color` (Auto: chosen by SurfaceFor). A shape whose
// colour tells friend, enemy or objective apart says so in `signal`, so that colour-blind-safe
// tints can replace it.
class Shape : public Component {
  GW_COMPONENT(Shape)

 public:
  ShapeKind kind = ShapeKind::Box;
  Color color = Color::White();
  Vector3 size = Vector3::One();
  Vector3 center;
  SurfaceMaterial material = SurfaceMaterial::Auto;
  SignalTint signal = SignalTint::None;

  void Describe(Describer& d) override;

  // The material drawn: `material`, or for Auto the convention's choice for this shape's kind
  // and its object's (and parent's) name, worked out again only when those change.
  SurfaceMaterial surface() const;

 private:
  mutable SurfaceMaterial surface_ = SurfaceMaterial::Auto;
  mutable SurfaceMaterial surfaceChosen_ = SurfaceMaterial::Auto;
  mutable ShapeKind surfaceKind_ = ShapeKind::Box;
  mutable std::string surfaceName_, surfaceParent_;
  mutable bool surfaceKnown_ = false;
};

}  // namespace gw
