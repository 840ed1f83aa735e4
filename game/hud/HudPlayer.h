#pragma once

#include "engine/core/Ref.h"

namespace gw {

class PlayerController;
class World;

// The player the in-match feedback watches: `known` while it exists, else the first live player
// of the level (the level's player may start after the interface).
PlayerController* HudPlayer(World& world, Ref<PlayerController>& known);

}  // namespace gw
