#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/platform/desktop/GpuMesh.h"
#include "engine/platform/desktop/PngFile.h"
#include "engine/platform/desktop/ShaderProgram.h"
#include "engine/platform/desktop/ShapeCollector.h"

namespace gw {

// One primitive of a model to picture, as a Shape would draw it, in the model's space.
struct PictureShape {
  ShapeKind kind = ShapeKind::Box;
  Vector3 center;
  Vector3 size = Vector3::One();
  Quaternion rotation;
  Color color = Color::White();
};

// Draws a model made of shapes into a picture off screen (for menu pictures of things that are
// modelled in code): seen from its right side (+x) a little from above, so that its +z axis
// points to the right of the picture, lit from above, framed to fill the picture with a small
// margin, on a transparent background. Needs the window's GL context to be current.
class ShapePictureRenderer {
 public:
  static std::unique_ptr<ShapePictureRenderer> Create(bool es, std::string* error);
  ~ShapePictureRenderer();
  ShapePictureRenderer(const ShapePictureRenderer&) = delete;
  ShapePictureRenderer& operator=(const ShapePictureRenderer&) = delete;

  // An empty image when there is nothing to draw or the driver cannot draw off screen.
  RgbaImage Render(const std::vector<PictureShape>& shapes, int width, int height);

 private:
  explicit ShapePictureRenderer(std::unique_ptr<ShaderProgram> program);
  GpuMesh& MeshFor(const MeshKey& key);

  std::unique_ptr<ShaderProgram> program_;
  int viewProjection_, lightDirection_, lightColor_, ambient_;
  std::map<MeshKey, std::unique_ptr<GpuMesh>> meshes_;
};

}  // namespace gw
