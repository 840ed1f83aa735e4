#pragma once

#include <cstdint>

namespace gw {

// The kind of reward that the next finished rewarded video grants.
enum class GameState : int32_t {
  UnlockWeapon = 0,
  Coins = 1,
  Medkits = 2,
  Grenades = 3,
  ClaimReward = 4,
  Revive = 5,
  Nothing = 6,
};

}  // namespace gw
