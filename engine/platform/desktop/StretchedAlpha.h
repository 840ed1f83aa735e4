#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/platform/desktop/ShaderProgram.h"

namespace gw {

// A picture that is white with only its alpha varying (an edge glow) stretched over a rectangle of
// whole pixels, as the interface's filtered read gives it, kept in a texture of the rectangle's
// size: drawn pixel for pixel with an unfiltered read, it gives the same texels at less cost (a
// filtered read mixes four texels at every pixel, a large part of what a full-screen glow costs
// the software rasterizer). White and alpha are kept as they are read, so that the colour is
// computed as before to the bit. Made once per picture and size.
class StretchedAlpha {
 public:
  static std::unique_ptr<StretchedAlpha> Create(bool es, std::string* error);
  ~StretchedAlpha();
  StretchedAlpha(const StretchedAlpha&) = delete;
  StretchedAlpha& operator=(const StretchedAlpha&) = delete;

  // `picture` (a white RGBA texture read with linear filtering) stretched to `width` x `height`, in
  // a texture read unfiltered, its first row at the bottom; 0 when the driver cannot draw into
  // such a texture. A new size replaces the picture's last one.
  unsigned TextureFor(unsigned picture, int width, int height);

 private:
  struct Stretched {
    int width = 0, height = 0;
    unsigned texture = 0;
  };

  explicit StretchedAlpha(std::unique_ptr<ShaderProgram> program);
  unsigned Draw(unsigned picture, int width, int height);

  std::unique_ptr<ShaderProgram> program_;
  int pictureUniform_ = -1;
  unsigned vao_ = 0, buffer_ = 0;
  std::map<unsigned, Stretched> made_;
};

}  // namespace gw
