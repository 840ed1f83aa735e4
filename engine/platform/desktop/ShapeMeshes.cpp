#include "engine/platform/desktop/ShapeMeshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gw {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Adds the two triangles of a quad a-b-c-d, keeping the winding of a-b-c.
void Quad(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// Rings of a surface of revolution around y: `rings` holds (y, radius, normal y, normal radius)
// from the bottom up.
struct Ring {
  float y, radius, ny, nr;
};

MeshData Revolve(const std::vector<Ring>& rings, int slices) {
  MeshData mesh;
  for (const Ring& ring : rings)
    for (int s = 0; s <= slices; ++s) {
      float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(slices);
      float cx = std::cos(a), cz = std::sin(a);
      mesh.vertices.push_back({{ring.radius * cx, ring.y, ring.radius * cz},
                               Vector3{ring.nr * cx, ring.ny, ring.nr * cz}.Normalized()});
    }
  auto row = static_cast<uint32_t>(slices + 1);
  for (uint32_t r = 0; r + 1 < rings.size(); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(slices); ++s) {
      uint32_t a = r * row + s, b = a + 1, c = a + row + 1, d = a + row;
      // The angle grows from +x towards +z, so up-then-around keeps Cross(b - a, c - a) outward.
      Quad(mesh, a, d, c, b);
    }
  return mesh;
}

}  // namespace

MeshData UnitBox() {
  MeshData mesh;
  struct Face {
    Vector3 normal, u, v;
  };
  // Cross(u, v) is the normal, so the corners taken in this order wind outward.
  const Face faces[] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
  for (const Face& f : faces) {
    auto base = static_cast<uint32_t>(mesh.vertices.size());
    for (auto [su, sv] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
      Vector3 p = f.normal * 0.5f + f.u * (0.5f * static_cast<float>(su)) +
                  f.v * (0.5f * static_cast<float>(sv));
      mesh.vertices.push_back({p, f.normal});
    }
    Quad(mesh, base, base + 1, base + 2, base + 3);
  }
  return mesh;
}

MeshData UnitSphere(int slices, int stacks) {
  std::vector<Ring> rings;
  for (int i = 0; i <= stacks; ++i) {
    float phi = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(stacks);
    rings.push_back({0.5f * std::sin(phi), 0.5f * std::cos(phi), std::sin(phi), std::cos(phi)});
  }
  return Revolve(rings, slices);
}

MeshData UnitPlane() {
  MeshData mesh;
  Vector3 up{0, 1, 0};
  mesh.vertices = {{{-0.5f, 0, -0.5f}, up},
                   {{0.5f, 0, -0.5f}, up},
                   {{0.5f, 0, 0.5f}, up},
                   {{-0.5f, 0, 0.5f}, up}};
  Quad(mesh, 0, 3, 2, 1);
  return mesh;
}

MeshData UnitCapsule(float heightInDiameters, int slices, int capStacks) {
  float height = std::max(1.0f, std::isfinite(heightInDiameters) ? heightInDiameters : 1.0f);
  float half = (height - 1.0f) / 2;  // half the straight part
  std::vector<Ring> rings;
  for (int i = 0; i <= capStacks; ++i) {  // bottom cap, pole to equator
    float phi = -kPi / 2 + (kPi / 2) * static_cast<float>(i) / static_cast<float>(capStacks);
    rings.push_back(
        {-half + 0.5f * std::sin(phi), 0.5f * std::cos(phi), std::sin(phi), std::cos(phi)});
  }
  for (int i = 0; i <= capStacks; ++i) {  // top cap, equator to pole
    float phi = (kPi / 2) * static_cast<float>(i) / static_cast<float>(capStacks);
    rings.push_back(
        {half + 0.5f * std::sin(phi), 0.5f * std::cos(phi), std::sin(phi), std::cos(phi)});
  }
  return Revolve(rings, slices);
}

}  // namespace gw
