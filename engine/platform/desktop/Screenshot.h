#pragma once

#include <string>

#include "engine/platform/desktop/PngFile.h"

namespace gw {

// The frame just drawn (before it is presented), rows from the top, fully opaque.
RgbaImage CaptureFrame(int width, int height);

}  // namespace gw
