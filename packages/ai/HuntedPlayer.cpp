#include "packages/ai/HuntedPlayer.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace gw {
namespace {

struct Enlisted {
  Ref<Component> component;
  HuntedPlayer* player = nullptr;
};

std::vector<Enlisted>& Registry() {
  static std::vector<Enlisted> players;
  return players;
}

// Drops `self` and every entry whose component is gone.
void Forget(const Component& self) {
  std::erase_if(Registry(),
                [&self](const Enlisted& e) { return !e.component || e.component.Get() == &self; });
}

}  // namespace

void HuntedPlayer::Enlist(Component& self) {
  Forget(self);
  Registry().push_back(Enlisted{&self, this});
}

void HuntedPlayer::Withdraw(Component& self) {
  Forget(self);
}

std::vector<HuntedPlayer*> HuntedPlayer::Live() {
  std::vector<HuntedPlayer*> out;
  for (const Enlisted& e : Registry())
    if (Component* c = e.component.Get(); c && c->isActiveAndEnabled() && !e.player->IsDown())
      out.push_back(e.player);
  return out;
}

}  // namespace gw
