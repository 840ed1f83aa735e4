#pragma once

#include <functional>

namespace gw {

// What the AI package asks of the running game, installed by the game at start-up. Each hook may
// be empty, which reads as false.
struct AiHooks {
  // Hostile characters with nothing in sight head for the player wherever it is: team matches,
  // where enemies appear far from the fight.
  std::function<bool()> enemiesHuntPlayer;
  // Hostile characters fight the player alone, never a friendly character: free for all.
  std::function<bool()> enemiesFightOnlyPlayer;

  static AiHooks& Instance();
};

}  // namespace gw
