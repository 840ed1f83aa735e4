#pragma once

#include <string_view>

#include "engine/data/Codec.h"

namespace gw {

enum class ShapeKind;

// The procedural surface a shape is drawn with, tinted by the shape's colour. `Auto` lets the
// renderer choose by convention (SurfaceFor); the others are a designer's explicit choice.
enum class SurfaceMaterial { Auto, Plain, Ground, Brick, Concrete, Wood, Metal };

inline constexpr int kSurfaceMaterialCount = 7;

const char* SurfaceMaterialName(SurfaceMaterial material);

// Written by name in scene files: "Auto", "Plain", "Ground", "Brick", "Concrete", "Wood", "Metal".
template <>
struct Codec<SurfaceMaterial> {
  static constexpr const char* kKind = "surface material";
  static Json Write(const SurfaceMaterial& m, const WriteContext&) {
    return SurfaceMaterialName(m);
  }
  static Error Read(const Json& j, SurfaceMaterial& m, ReadContext& ctx);
};

// The surface an `Auto` shape gets, so that levels written before materials existed look right:
// a plane is ground; a box whose object's name (or its parent's) says what it is gets that
// material (walls and ruins brick; posts, pillars, stones, blocks, floors, ramps, stairs and
// cover concrete; crates, fences, gates and barricades wood; containers, cars, trucks and
// turrets metal; see the word list); anything else, characters and weapons among them, stays
// plain. An explicit choice is kept as it is.
SurfaceMaterial SurfaceFor(SurfaceMaterial chosen, ShapeKind kind, std::string_view objectName,
                           std::string_view parentName);

}  // namespace gw
