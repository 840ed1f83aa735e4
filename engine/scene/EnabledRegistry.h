#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace gw {

// The components of one kind that are enabled on active objects, in the order they were enabled,
// for lookups such as "the main camera" or "every live agent". One list per world (World::Own).
// Held by Ref, so a destroyed component never shows up even if it left without its OnDisable.
template <class T>
class EnabledRegistry {
 public:
  static EnabledRegistry& Of(World& world) { return world.Own<EnabledRegistry<T>>(); }
  // The usual calls from a component's OnEnable / OnDisable.
  static void Enter(T* item) { Of(item->world()).Add(item); }
  static void Leave(T* item) {
    if (World* world = item->gameObject().worldIfAny()) Of(*world).Remove(item);
  }

  void Add(T* item) {
    Remove(item);
    items_.emplace_back(item);
  }
  void Remove(T* item) {
    std::erase_if(items_, [item](const Ref<T>& r) { return !r || r.Get() == item; });
  }
  // Each live one in turn, with no list made: for lookups asked every frame. `fn` must not enable
  // or disable a component of this kind (use Live() for that).
  template <class Fn>
  void ForEachLive(Fn&& fn) const {
    for (auto& r : items_)
      if (T* item = r.Get()) fn(item);
  }
  std::vector<T*> Live() const {
    std::vector<T*> out;
    for (auto& r : items_)
      if (T* item = r.Get()) out.push_back(item);
    return out;
  }

 private:
  std::vector<Ref<T>> items_;
};

}  // namespace gw
