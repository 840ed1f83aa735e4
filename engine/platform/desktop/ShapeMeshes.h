#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Vector.h"

namespace gw {

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
};

// Triangles with outward normals; every triangle a-b-c has Cross(b - a, c - a) pointing outward.
// Seen through the engine's left-handed camera that is clockwise on screen, which the renderer
// takes as the front face.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
};

// Unit shapes, each filling the box from -0.5 to 0.5 on every axis it spans: the Shape
// component's `size` scales them.
MeshData UnitBox();
MeshData UnitSphere(int slices = 24, int stacks = 16);
// A flat 1 x 1 square at y = 0 facing up.
MeshData UnitPlane();
// A capsule of radius 0.5 whose total height (end cap to end cap) is `heightInDiameters`
// diameters, at least 1 (a sphere); centred on the origin along y.
MeshData UnitCapsule(float heightInDiameters, int slices = 20, int capStacks = 6);

}  // namespace gw
