#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/desktop/GpuMesh.h"
#include "engine/platform/desktop/ShaderProgram.h"
#include "engine/platform/desktop/ShapeCollector.h"
#include "engine/platform/desktop/UiBatch.h"

namespace gw {

class Engine;

// Draws the world: for every enabled camera in ascending depth, the shapes of the active scene
// and of the objects kept across loads, lit by the first enabled directional light and the
// scene's ambient colour. The first camera clears the screen to its background colour; later
// ones draw over it with a fresh depth buffer. Without a camera the screen is cleared to black.
class SceneRenderer {
 public:
  static std::unique_ptr<SceneRenderer> Create(bool es, std::string* error);

  // `over` is the interface's backdrop: the world's colours are mixed with it.
  void Render(Engine& engine, int width, int height, const Backdrop& over = {});
  // The shapes drawn by the last Render, for tests and the benchmark.
  size_t lastShapeCount() const { return lastShapeCount_; }

 private:
  explicit SceneRenderer(std::unique_ptr<ShaderProgram> program);
  GpuMesh& MeshFor(const MeshKey& key);
  void DrawView(const std::vector<ShapeDraw>& draws, const Matrix4& viewProjection);

  std::unique_ptr<ShaderProgram> program_;
  int viewProjection_, lightDirection_, lightColor_, ambient_, fade_;
  std::map<MeshKey, std::unique_ptr<GpuMesh>> meshes_;
  std::map<MeshKey, std::vector<ShapeInstance>> batches_;
  size_t lastShapeCount_ = 0;
};

}  // namespace gw
