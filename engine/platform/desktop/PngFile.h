#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gw {

// RGBA pixels, rows from the top.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  const uint8_t* at(int x, int y) const {
    return &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                   4];
  }
};

// Null, with the reason in `error`, when the file is missing or not a PNG.
std::optional<RgbaImage> ReadPng(const std::string& path, std::string* error);
bool WritePng(const std::string& path, const RgbaImage& image, std::string* error);

}  // namespace gw
