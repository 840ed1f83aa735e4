/*
 * Scans the live players only when `known` is empty, and stores the find there so that later calls
 * skip the scan.
 */
#include "game/hud/HudPlayer.h"

#include "packages/fps/PlayerController.h"

namespace gw {

PlayerController* HudPlayer(World& world, Ref<PlayerController>& known) {
  if (PlayerController* player = known.Get()) return player;
  for (HuntedPlayer* live : HuntedPlayer::Live(world))
    if (auto* player = dynamic_cast<PlayerController*>(live)) {
      known = player;
      return player;
    }
  return nullptr;
}

}  // namespace gw
