#pragma once

#include <cstdint>

namespace gw {

// Uploads pixels (rows top first) to a new texture with linear filtering and clamped edges.
// `channels` is 4 (RGBA) or 1 (a coverage mask, read as alpha by the interface shader).
unsigned CreateTexture(int width, int height, int channels, const uint8_t* pixels);
// An array texture of `layers` square RGBA layers of `size` texels, stacked in `pixels`, that
// repeats across surfaces and is mip-mapped so that far surfaces do not shimmer.
unsigned CreateRepeatingTextureArray(int size, int layers, const uint8_t* pixels);
void DeleteTexture(unsigned texture);

}  // namespace gw
