/*
 * Keeps, for each world, the list of components that act as players. Enlist appends to it,
 * Withdraw removes from it, and Live copies out those that can be fought now.
 */
#include "packages/ai/HuntedPlayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace gw {
namespace {

// Drops `self` and every entry whose component is gone.
template <class Entry>
void Forget(std::vector<Entry>& list, const Component& self) {
  std::erase_if(list,
                [&self](const Entry& e) { return !e.component || e.component.Get() == &self; });
}

}  // namespace

std::vector<HuntedPlayer::Enlistment>& HuntedPlayer::Enlisted(World& world) {
  struct Players {
    std::vector<Enlistment> list;
  };
  return world.Own<Players>().list;
}

void HuntedPlayer::Enlist(Component& self) {
  auto& list = Enlisted(self.world());
  // Removing an earlier entry first keeps a component from being listed twice; enlisting again
  // moves it to the end.
  Forget(list, self);
  list.push_back(Enlistment{&self, this});
}

void HuntedPlayer::Withdraw(Component& self) {
  // Without a world there is no list to clean.
  if (World* world = self.gameObject().worldIfAny()) Forget(Enlisted(*world), self);
}

std::vector<HuntedPlayer*> HuntedPlayer::Live(World& world) {
  std::vector<HuntedPlayer*> out;
  ForEachLive(world, [&out](HuntedPlayer& player) { out.push_back(&player); });
  return out;
}

}  // namespace gw
