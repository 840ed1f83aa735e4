/*
 * Decides which surface a shape is drawn with, and converts surfaces to and from their scene-file
 * names. An explicit choice passes straight through; Auto is settled by the shape's kind, and a
 * box goes on to a word search in its object's name, then its parent's. Within that search Auto
 * means that no word was found, which SurfaceFor turns into Plain, so its callers never get Auto
 * back.
 */
#include "engine/scene/SurfaceMaterial.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/data/JsonExcerpt.h"
#include "engine/scene/Shape.h"

namespace gw {
namespace {

constexpr SurfaceMaterial kMaterials[] = {SurfaceMaterial::Auto,     SurfaceMaterial::Plain,
                                          SurfaceMaterial::Ground,   SurfaceMaterial::Brick,
                                          SurfaceMaterial::Concrete, SurfaceMaterial::Wood,
                                          SurfaceMaterial::Metal};

struct NameRule {
  // A capital letter here would never match, because the name is lowered before the search and the
  // word is not.
  const char* word;  // lower case
  SurfaceMaterial material;
};
// The first word found wins, so the more telling ones come first ("Gate Post" is a post).
constexpr NameRule kRules[] = {
    {"wall", SurfaceMaterial::Brick},        {"brick", SurfaceMaterial::Brick},
    {"ruin", SurfaceMaterial::Brick},        {"chapel", SurfaceMaterial::Brick},
    {"post", SurfaceMaterial::Concrete},     {"pillar", SurfaceMaterial::Concrete},
    {"stone", SurfaceMaterial::Concrete},    {"crypt", SurfaceMaterial::Concrete},
    {"building", SurfaceMaterial::Concrete}, {"block", SurfaceMaterial::Concrete},
    {"concrete", SurfaceMaterial::Concrete}, {"floor", SurfaceMaterial::Concrete},
    {"ramp", SurfaceMaterial::Concrete},     {"stair", SurfaceMaterial::Concrete},
    {"dock", SurfaceMaterial::Concrete},     {"platform", SurfaceMaterial::Concrete},
    {"cover", SurfaceMaterial::Concrete},    {"warehouse", SurfaceMaterial::Concrete},
    {"crate", SurfaceMaterial::Wood},        {"wood", SurfaceMaterial::Wood},
    {"plank", SurfaceMaterial::Wood},        {"barricade", SurfaceMaterial::Wood},
    {"fence", SurfaceMaterial::Wood},        {"gate", SurfaceMaterial::Wood},
    {"barn", SurfaceMaterial::Wood},         {"container", SurfaceMaterial::Metal},
    {"metal", SurfaceMaterial::Metal},       {"turret", SurfaceMaterial::Metal},
    {"sentry", SurfaceMaterial::Metal},      {"barrel", SurfaceMaterial::Metal},
    {"car", SurfaceMaterial::Metal},         {"truck", SurfaceMaterial::Metal},
    {"dish", SurfaceMaterial::Metal},        {"radar", SurfaceMaterial::Metal},
    {"ground", SurfaceMaterial::Ground},
};

// The order of the rules decides, not the order of words in the name: "Stone Wall" is Brick
// because "wall" is tried before "stone". Words match inside longer ones too, so "Scarecrow" is
// Metal through "car".
SurfaceMaterial ByName(std::string_view name) {
  std::string lower(name);
  // Taking `unsigned char` matters: std::tolower is undefined for the negative values a plain char
  // can have outside ASCII.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const NameRule& rule : kRules)
    if (lower.find(rule.word) != std::string::npos) return rule.material;
  return SurfaceMaterial::Auto;
}

}  // namespace

const char* SurfaceMaterialName(SurfaceMaterial material) {
  switch (material) {
    case SurfaceMaterial::Auto:
      return "Auto";
    case SurfaceMaterial::Plain:
      return "Plain";
    case SurfaceMaterial::Ground:
      return "Ground";
    case SurfaceMaterial::Brick:
      return "Brick";
    case SurfaceMaterial::Concrete:
      return "Concrete";
    case SurfaceMaterial::Wood:
      return "Wood";
    case SurfaceMaterial::Metal:
      return "Metal";
  }
  return "Auto";
}

// Matching is exact, capitals included, and `m` is left untouched on failure.
Error Codec<SurfaceMaterial>::Read(const Json& j, SurfaceMaterial& m, ReadContext& ctx) {
  if (j.is_string())
    for (SurfaceMaterial k : kMaterials)
      if (j.get<std::string>() == SurfaceMaterialName(k)) {
        m = k;
        return std::nullopt;
      }
  return ctx.Fail(
      "expected a surface material (\"Auto\", \"Plain\", \"Ground\", \"Brick\", \"Concrete\", "
      "\"Wood\" or \"Metal\"), got " +
      Excerpt(j));
}

SurfaceMaterial SurfaceFor(SurfaceMaterial chosen, ShapeKind kind, std::string_view objectName,
                           std::string_view parentName) {
  if (chosen != SurfaceMaterial::Auto) return chosen;
  if (kind == ShapeKind::Plane) return SurfaceMaterial::Ground;
  // The kind is tested before the names, so a sphere called "Stone" stays plain.
  if (kind != ShapeKind::Box) return SurfaceMaterial::Plain;
  SurfaceMaterial named = ByName(objectName);
  // The parent counts only when the object's own name says nothing: a box "Lid" under "Crate 3"
  // becomes Wood.
  if (named == SurfaceMaterial::Auto) named = ByName(parentName);
  return named == SurfaceMaterial::Auto ? SurfaceMaterial::Plain : named;
}

}  // namespace gw
