#pragma once

namespace gw {

// Connects the player package's hook points to the game: the in-match interface, the player's
// initial view from the running match manager, and whether a story level runs.
void InstallGameHooks();

}  // namespace gw
