#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace gw {

class World;

// The player as the AI characters see it: hostile ones hunt and hit it, companions keep near it.
// The player package implements it, so this package never names the player's type.
class HuntedPlayer {
 public:
  virtual ~HuntedPlayer() = default;

  virtual GameObject& Body() = 0;
  virtual bool IsDown() const = 0;
  virtual void TakeDamage(float amount) = 0;
  // A hit from a character at `attackerPosition`, so that the player can be shown where it
  // came from; the damage is the same as TakeDamage's.
  virtual void TakeDamageFrom(float amount, Vector3 attackerPosition) {
    (void)attackerPosition;
    TakeDamage(amount);
  }

  // The players on active objects that are still alive, in the order they became active.
  static std::vector<HuntedPlayer*> Live(World& world);

 protected:
  // The implementing component enlists itself when it becomes active and withdraws when it stops.
  void Enlist(Component& self);
  void Withdraw(Component& self);
};

}  // namespace gw
