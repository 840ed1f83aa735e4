#pragma once

#include <memory>

namespace gw {

// A copy of the window's colour buffer kept between frames, so that a world that has not changed
// is put back instead of drawn again. Both copies are framebuffer blits of the same size without
// filtering, so the pixels put back are the pixels kept. The picture is kept in a texture laid out
// as the window's pixels lie in memory (rows from the top, blue first, where the driver lets that
// be asked for): the software rasterizer then copies it back with a plain memory copy instead of
// drawing it (a picture laid out otherwise costs it a full-screen pass, as much as a plain world).
class WorldPicture {
 public:
  // Null where a copy would not give back the very pixels: a multisampled window (a copy resolves
  // it) or colour channels of more than 8 bits.
  static std::unique_ptr<WorldPicture> Create(bool es);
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
  explicit WorldPicture(bool es);
  // Blits the picture's whole size from one framebuffer to the other, upside down.
  void Flip(unsigned from, unsigned to) const;

  bool es_;
  unsigned texture_ = 0, framebuffer_ = 0;
  int width_ = 0, height_ = 0;  // of the texture
  bool kept_ = false;
};

}  // namespace gw
