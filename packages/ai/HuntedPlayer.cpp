#include "packages/ai/HuntedPlayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace gw {
namespace {

// The players enlisted in one world, in the order they became active.
struct Enlisted {
  Ref<Component> component;
  HuntedPlayer* player = nullptr;
};
struct EnlistedPlayers {
  std::vector<Enlisted> list;
};

// Drops `self` and every entry whose component is gone.
void Forget(std::vector<Enlisted>& list, const Component& self) {
  std::erase_if(list,
                [&self](const Enlisted& e) { return !e.component || e.component.Get() == &self; });
}

}  // namespace

void HuntedPlayer::Enlist(Component& self) {
  auto& list = self.world().Own<EnlistedPlayers>().list;
  Forget(list, self);
  list.push_back(Enlisted{&self, this});
}

void HuntedPlayer::Withdraw(Component& self) {
  if (World* world = self.gameObject().worldIfAny())
    Forget(world->Own<EnlistedPlayers>().list, self);
}

std::vector<HuntedPlayer*> HuntedPlayer::Live(World& world) {
  std::vector<HuntedPlayer*> out;
  for (const Enlisted& e : world.Own<EnlistedPlayers>().list)
    if (Component* c = e.component.Get(); c && c->isActiveAndEnabled() && !e.player->IsDown())
      out.push_back(e.player);
  return out;
}

}  // namespace gw
