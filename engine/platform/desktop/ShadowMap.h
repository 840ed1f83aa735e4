#pragma once

#include <memory>
#include <string>

#include "engine/platform/desktop/Matrix4.h"
#include "engine/platform/desktop/ShaderProgram.h"

namespace gw {

// The sun's depth picture: the world's shapes drawn from the light into a depth texture that
// the shape shader compares against, so that shapes cast shadows on each other and the ground.
class ShadowMap {
 public:
  static std::unique_ptr<ShadowMap> Create(int size, bool es, std::string* error);
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // World to the light's clip space: an orthographic box `range` metres around `centre` across
  // the light and deep enough for the level along it. `travel` is the direction the light
  // shines. The centre is snapped to whole texels so that shadow edges do not crawl as the
  // camera moves.
  static Matrix4 SunViewProjection(Vector3 travel, Vector3 centre, float range, int size);

  // Binds the map as the target and its depth program, cleared; the caller draws the casters.
  void Begin(const Matrix4& lightViewProjection);
  // Back to the window's framebuffer at its size.
  void End(int width, int height);

  int size() const { return size_; }
  unsigned texture() const { return texture_; }

 private:
  ShadowMap(int size, std::unique_ptr<ShaderProgram> program);

  int size_;
  std::unique_ptr<ShaderProgram> program_;
  int viewProjection_;
  unsigned framebuffer_ = 0, texture_ = 0;
};

}  // namespace gw
