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
