#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/SurfaceMaterial.h"

namespace gw {

// The layers of the shape shader's texture array, one per surface material in enum order, then
// the soft disc of blob shadows.
inline constexpr int kBlobLayer = kSurfaceMaterialCount;
inline constexpr int kSurfaceLayerCount = kSurfaceMaterialCount + 1;

// Brightness that the shader scales back to 1: a texel of this value leaves the shape's colour
// as the designer chose it, so that plain shapes look as they always did.
inline constexpr uint8_t kNeutralTexel = 200;

// One layer, `size` x `size` RGBA texels (size a power of two), generated in code and tiling
// seamlessly: grey detail that the shape's colour tints (ground speckle, brick courses with
// mortar, concrete slabs, wood planks with grain, metal panels with rivets), flat neutral for
// plain, and for the blob layer white with an alpha that fades from the centre to the rim.
std::vector<uint8_t> SurfaceTexture(int layer, int size);

}  // namespace gw
