/*
 * Checks the unit meshes that shapes are scaled from. Each mesh is measured against the box it
 * should fill, then its triangles are tested for winding and its normals for length. The sizes
 * matter because an instance is stretched by its shape's size: a mesh that misses its box would be
 * drawn too large or too small.
 */
#include "engine/platform/desktop/ShapeMeshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace gw {
namespace {

struct Extent {
  // Starting inside out, with min above max, lets the first vertex replace both corners. A mesh
  // without vertices keeps these values and fails the size check.
  Vector3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
};

Extent ExtentOf(const MeshData& mesh) {
  Extent e;
  for (const MeshVertex& v : mesh.vertices) {
    e.min = {std::min(e.min.x, v.position.x), std::min(e.min.y, v.position.y),
             std::min(e.min.z, v.position.z)};
    e.max = {std::max(e.max.x, v.position.x), std::max(e.max.y, v.position.y),
             std::max(e.max.z, v.position.z)};
  }
  return e;
}

struct MeshCase {
  std::string name;
  MeshData mesh;
  Vector3 min, max;
};

TEST(ShapeMeshesTest, UnitShapesFillTheirBoxAndWindOutward) {
  // The capsule's argument is its height in diameters. With a radius of 0.5, a value of 2 reaches
  // from -1 to 1 in y; 0.3 is less than a sphere's height and is raised to 1.
  const MeshCase cases[] = {
      {"box", UnitBox(), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"sphere", UnitSphere(), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"plane", UnitPlane(), {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
      {"capsule 2:1", UnitCapsule(2), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {"capsule below 1 is a sphere", UnitCapsule(0.3f), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
  };
  for (const MeshCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.mesh.indices.empty());
    ASSERT_EQ(c.mesh.indices.size() % 3, 0u);
    Extent e = ExtentOf(c.mesh);
    for (auto [got, want] : {std::pair{e.min.x, c.min.x},
                             {e.min.y, c.min.y},
                             {e.min.z, c.min.z},
                             {e.max.x, c.max.x},
                             {e.max.y, c.max.y},
                             {e.max.z, c.max.z}})
      EXPECT_NEAR(got, want, 2e-3f);
    // The renderer culls by winding: every triangle must face where its normals point.
    int inward = 0;
    for (size_t i = 0; i < c.mesh.indices.size(); i += 3) {
      const MeshVertex& a = c.mesh.vertices[c.mesh.indices[i]];
      const MeshVertex& b = c.mesh.vertices[c.mesh.indices[i + 1]];
      const MeshVertex& d = c.mesh.vertices[c.mesh.indices[i + 2]];
      // The cross product of two edges points to the side from which the winding is seen as front,
      // and its length is twice the triangle's area.
      Vector3 face = Vector3::Cross(b.position - a.position, d.position - a.position);
      // The limit applies to the squared length. A triangle this thin has no dependable direction,
      // and culling it makes no visible difference.
      if (face.SqrLength() < 1e-12f) continue;  // degenerate slivers at the poles
      // Summing the three corner normals gives the general outward direction, which works for flat
      // and for rounded faces.
      if (Vector3::Dot(face, a.normal + b.normal + d.normal) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0);
    for (const MeshVertex& v : c.mesh.vertices) EXPECT_NEAR(v.normal.Length(), 1, 1e-3f);
  }
}

}  // namespace
}  // namespace gw
