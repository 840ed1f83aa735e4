#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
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
  // The same players handed to `fn` one by one, without a list: characters ask every frame.
  // `fn` must not enlist or withdraw a player.
  template <class Fn>
  static void ForEachLive(World& world, Fn&& fn) {
    for (const Enlistment& e : Enlisted(world))
      if (Component* c = e.component.Get(); c && c->isActiveAndEnabled() && !e.player->IsDown())
        fn(*e.player);
  }

 protected:
  // The implementing component enlists itself when it becomes active and withdraws when it stops.
  void Enlist(Component& self);
  void Withdraw(Component& self);

 private:
  struct Enlistment {
    Ref<Component> component;
    HuntedPlayer* player = nullptr;
  };
  // The players enlisted in one world, in the order they became active.
  static std::vector<Enlistment>& Enlisted(World& world);
};

}  // namespace gw
