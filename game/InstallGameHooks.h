#pragma once

namespace gw {

// Connects the hook points of the player package and of the match code to the game: the in-match
// interface, the player's initial view and the level's weapon from the running match.
void InstallGameHooks();

}  // namespace gw
