#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace gw {

// A component looked up an object's parents (the object itself first), remembered for the next
// asks: the search tests the type of every component on the way, so a part that asks every frame
// searches once. What it found is answered again while the same object asks and the component
// lives and still sits on that object or one of its parents; after that, for another object, or
// while nothing is found, every ask searches afresh.
template <class T>
class FoundInParent {
 public:
  T* Find(const GameObject& from) const {
    if (T* found = found_.Get(); found && from_.Get() == &from && Holds(found->gameObject(), from))
      return found;
    T* found = from.GetComponentInParent<T>();
    from_ = &from;
    found_ = found;
    return found;
  }

 private:
  static bool Holds(const GameObject& holder, const GameObject& from) {
    for (const GameObject* o = &from; o; o = o->parent())
      if (o == &holder) return true;
    return false;
  }

  mutable Ref<const GameObject> from_;
  mutable Ref<T> found_;
};

}  // namespace gw
