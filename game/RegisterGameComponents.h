#pragma once

namespace gw {

// Registers the game's component types and its static records (for scene files and the console).
void RegisterGameComponents();

}  // namespace gw
