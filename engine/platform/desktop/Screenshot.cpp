/*
 * Reads the current framebuffer back with glReadPixels and reverses its rows, because GL counts
 * them from the bottom.
 */
#include "engine/platform/desktop/Screenshot.h"

#include <epoxy/gl.h>

#include <cstring>

namespace gw {

RgbaImage CaptureFrame(int width, int height) {
  RgbaImage image;
  if (width <= 0 || height <= 0) return image;
  image.width = width;
  image.height = height;
  size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
  // Packs rows without padding; an alignment of 8 left set would pad odd widths past the end of
  // the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  image.pixels.resize(bottomUp.size());
  // With a height of 3, image row 0 comes from row 2.
  for (int y = 0; y < height; ++y)
    std::memcpy(&image.pixels[static_cast<size_t>(y) * row],
                &bottomUp[static_cast<size_t>(height - 1 - y) * row], row);
  // The framebuffer's alpha is whatever blending left there; a screenshot is opaque.
  for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

}  // namespace gw
