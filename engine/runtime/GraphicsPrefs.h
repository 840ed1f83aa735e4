#pragma once

#include <cstdint>

#include "engine/store/SettingsStore.h"

namespace gw {

// The player's display settings in the settings store, read by the desktop runtime every frame
// and written by the game's settings panel. A key that was never written leaves the window as
// it was opened (size and fullscreen from the command line) and the renderer at its defaults.
namespace GraphicsPrefs {
inline constexpr const char* kWidth = "screenWidth";        // pixels
inline constexpr const char* kHeight = "screenHeight";      // pixels
inline constexpr const char* kFullscreen = "fullscreen";    // 1 on, 0 off
inline constexpr const char* kQuality = "graphicsQuality";  // 0 low, 1 medium, 2 high
inline constexpr const char* kFieldOfView = "fieldOfView";  // degrees, vertical
// 1: friends, enemies and objectives in colour-blind-safe tints (the world's signal shapes and
// the crosshair), 0 their own colours.
inline constexpr const char* kColorBlindTints = "colorBlindTints";

// Until the player chooses ("Auto"): medium on a GPU, low on a software renderer (the desktop
// runtime decides).
inline constexpr int32_t kDefaultQuality = 1;
inline constexpr float kDefaultFieldOfView = 65;
inline constexpr float kMinFieldOfView = 50, kMaxFieldOfView = 100;

// The window sizes offered in the settings panel, smallest first.
struct Resolution {
  int32_t width, height;
};
inline constexpr Resolution kResolutions[] = {{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}};
}  // namespace GraphicsPrefs

}  // namespace gw
