#pragma once

#include <vector>

#include "engine/platform/desktop/ShapeMeshes.h"

namespace gw {

// Per-copy attributes of an instanced shape draw: the model matrix, the matrix for normals and
// the lit colour's base, and the layer of the surface texture array it is drawn with.
struct ShapeInstance {
  float model[16];
  float normal[9];
  float color[4];
  float layer = 0;
};

// The inputs of a vertex stage that draws a GpuMesh, in the locations the mesh binds them to:
// the unit mesh's position and normal, then ShapeInstance's fields.
inline constexpr const char* kShapeVertexInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec3 aNormal0;
layout(location = 7) in vec3 aNormal1;
layout(location = 8) in vec3 aNormal2;
layout(location = 9) in vec4 aColor;
layout(location = 10) in float aLayer;
)";

// The depth, culling and blending state opaque shapes are drawn with: depth tested and written,
// back faces culled (the unit meshes wind clockwise), no blending.
void UseOpaqueShapeState();

// A mesh in GPU buffers, drawn many times in one call with a buffer of ShapeInstance.
class GpuMesh {
 public:
  explicit GpuMesh(const MeshData& data);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void Draw(const std::vector<ShapeInstance>& instances);

 private:
  unsigned vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, instanceBuffer_ = 0;
  int indexCount_ = 0;
  size_t instanceCapacity_ = 0;
};

}  // namespace gw
