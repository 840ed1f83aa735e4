#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/platform/desktop/ShaderProgram.h"

namespace gw {

struct SkyLook {
  Color top, horizon;
  Vector3 toSun{0, 1, 0};  // towards the sun
  Color sun;               // the light's colour and strength; black for no sun disc
  Color fade;              // the interface's backdrop, mixed in by `fadeAmount`
  float fadeAmount = 0;
};

// The sky behind everything: a gradient from the horizon up, a darker band below it, and the sun's
// disc with a soft glow, drawn where no shape covers the far plane.
class SkyRenderer {
 public:
  static std::unique_ptr<SkyRenderer> Create(bool es, std::string* error);
  ~SkyRenderer();
  SkyRenderer(const SkyRenderer&) = delete;
  SkyRenderer& operator=(const SkyRenderer&) = delete;

  // For a camera with `rotation` and a vertical field of view of `fovDegrees`.
  void Draw(const SkyLook& look, const Quaternion& rotation, float fovDegrees, float aspect);

 private:
  explicit SkyRenderer(std::unique_ptr<ShaderProgram> program);

  std::unique_ptr<ShaderProgram> program_;
  int forward_, right_, up_, top_, horizon_, toSun_, sun_, fade_, sunQuad_;
  unsigned vao_ = 0;
};

}  // namespace gw
