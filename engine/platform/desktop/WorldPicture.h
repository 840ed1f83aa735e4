#pragma once

#include <memory>
#include <string>

#include "engine/platform/desktop/ShaderProgram.h"

namespace gw {

// A copy of the window's colour buffer kept between frames, so that a world that has not changed
// is put back instead of drawn again. The copy is taken into a texture of the window's size and
// put back with a screen-filling triangle that reads one texel per pixel (nearest, no blending,
// no depth), so the pixels put back are the pixels kept. (A framebuffer blit from a renderbuffer
// cost llvmpipe about twice as much a frame.)
class WorldPicture {
 public:
  // Null where a copy would not give back the very pixels: a multisampled window (a copy resolves
  // it) or colour channels of more than 8 bits.
  static std::unique_ptr<WorldPicture> Create(bool es, std::string* error);
  ~WorldPicture();
  WorldPicture(const WorldPicture&) = delete;
  WorldPicture& operator=(const WorldPicture&) = delete;

  // Copies the window's pixels from (0, 0) to (width, height).
  void Keep(int width, int height);
  // Puts them back where they were taken.
  void Restore();
  void Forget() { kept_ = false; }
  bool kept() const { return kept_; }

 private:
  WorldPicture(bool es, std::unique_ptr<ShaderProgram> program);

  bool es_;
  std::unique_ptr<ShaderProgram> program_;
  int picture_;
  unsigned texture_ = 0, vao_ = 0;
  int width_ = 0, height_ = 0;  // of the texture
  bool kept_ = false;
};

}  // namespace gw
