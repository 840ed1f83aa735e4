#pragma once

#include "engine/platform/desktop/ScreenOverlay.h"

namespace gw {

// The progress bar of the loading screen, drawn over the loading panel while a scene is built:
// a rounded track across the lower middle of the screen, its fill `done` (0..1) of the way along,
// and the percentage above it. Sized from the screen so that it reads alike at any resolution.
OverlayFrame LoadingBarFrame(float done, int width, int height);

}  // namespace gw
