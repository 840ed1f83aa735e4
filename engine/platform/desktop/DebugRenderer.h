#pragma once

#include <memory>
#include <string>

#include "engine/core/DebugDraw.h"
#include "engine/platform/desktop/ShaderProgram.h"

namespace gw {

struct Matrix4;

// Draws the designer overlays (DebugDraw) over a camera's view: see-through triangles first,
// then lines, both depth-tested against the world but pulled a little towards the camera so
// that an outline on a surface is not lost in it.
class DebugRenderer {
 public:
  static std::unique_ptr<DebugRenderer> Create(bool es, std::string* error);
  ~DebugRenderer();
  DebugRenderer(const DebugRenderer&) = delete;
  DebugRenderer& operator=(const DebugRenderer&) = delete;

  void Draw(const DebugDraw::Geometry& geometry, const Matrix4& viewProjection);

 private:
  explicit DebugRenderer(std::unique_ptr<ShaderProgram> program);

  std::unique_ptr<ShaderProgram> program_;
  int viewProjection_;
  unsigned vao_ = 0, buffer_ = 0;
};

}  // namespace gw
