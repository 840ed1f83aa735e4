/*
 * Names and parses shape kinds, and resolves the material a shape is drawn with. An explicit
 * material is returned directly; Auto goes through SurfaceFor, whose answer is cached with the
 * inputs that produced it.
 */
#include "engine/scene/Shape.h"

#include "engine/core/GameObject.h"
#include "engine/data/Describer.h"
#include "engine/data/JsonExcerpt.h"

namespace gw {
namespace {
constexpr ShapeKind kKinds[] = {ShapeKind::Box, ShapeKind::Sphere, ShapeKind::Capsule,
                                ShapeKind::Plane};
}  // namespace

const char* ShapeKindName(ShapeKind kind) {
  switch (kind) {
    case ShapeKind::Box:
      return "Box";
    case ShapeKind::Sphere:
      return "Sphere";
    case ShapeKind::Capsule:
      return "Capsule";
    case ShapeKind::Plane:
      return "Plane";
  }
  return "Box";
}

// Matching is exact, so "box" is refused where "Box" is accepted; on failure `kind` is left
// unchanged.
Error Codec<ShapeKind>::Read(const Json& j, ShapeKind& kind, ReadContext& ctx) {
  if (j.is_string())
    for (ShapeKind k : kKinds)
      if (j.get<std::string>() == ShapeKindName(k)) {
        kind = k;
        return std::nullopt;
      }
  return ctx.Fail("expected a shape kind (\"Box\", \"Sphere\", \"Capsule\" or \"Plane\"), got " +
                  Excerpt(j));
}

void Shape::Describe(Describer& d) {
  d.Field("kind", kind);
  d.Field("color", color);
  d.Field("size", size);
  d.Field("center", center);
  d.Field("material", material);
  d.Field("signal", signal);
}

SurfaceMaterial Shape::surface() const {
  if (material != SurfaceMaterial::Auto) return material;
  const GameObject& object = gameObject();
  // The conditional yields a temporary string, which the reference keeps alive until the method
  // returns.
  const std::string& parent = object.parent() ? object.parent()->name : std::string();
  // surfaceKnown_ covers the first call: the initial cache already matches an unnamed Box with no
  // parent, and without the flag Auto would be returned unresolved.
  if (!surfaceKnown_ || surfaceChosen_ != material || surfaceKind_ != kind ||
      surfaceName_ != object.name || surfaceParent_ != parent) {
    surface_ = SurfaceFor(material, kind, object.name, parent);
    surfaceChosen_ = material;
    surfaceKind_ = kind;
    surfaceName_ = object.name;
    surfaceParent_ = parent;
    surfaceKnown_ = true;
  }
  return surface_;
}

}  // namespace gw
