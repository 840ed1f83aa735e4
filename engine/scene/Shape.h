#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/data/Codec.h"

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
// `size.x` and `size.z`, or a flat plane `size.x` by `size.z` facing up.
class Shape : public Component {
  GW_COMPONENT(Shape)

 public:
  ShapeKind kind = ShapeKind::Box;
  Color color = Color::White();
  Vector3 size = Vector3::One();
  Vector3 center;

  void Describe(Describer& d) override;
};

}  // namespace gw
