/*
 * Loads and saves RGBA pictures through stb, reporting failure by return value and optional
 * message.
 */
#include "engine/platform/desktop/PngFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace gw {

std::optional<RgbaImage> ReadPng(const std::string& path, std::string* error) {
  int w = 0, h = 0, channels = 0;
  // The 4 makes stb expand grey or RGB files to RGBA, whatever `channels` reports.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    if (error) *error = "'" + path + "' is not a readable PNG: " + stbi_failure_reason();
    return std::nullopt;
  }
  RgbaImage image;
  image.width = w;
  image.height = h;
  // Copied before stb's buffer is freed; size_t keeps the product from overflowing int.
  image.pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return image;
}

bool WritePng(const std::string& path, const RgbaImage& image, std::string* error) {
  // A 2x2 picture needs at least 16 bytes; extra ones are ignored.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() <
          static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    if (error) *error = "no picture to write";
    return false;
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(),
                      image.width * 4)) {
    if (error) *error = "cannot write '" + path + "'";
    return false;
  }
  return true;
}

}  // namespace gw
