#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace gw {

// A reference to a scene object or component that reads absent once the target is destroyed,
// whether on its own or with its scene. Resolve it where it is used; never keep the raw pointer
// across a frame.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Assign(target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    Assign(other.Get());
  }

  T* Get() const { return ptr_ && Object::IsAlive(id_) ? ptr_ : nullptr; }
  // Dereferencing an absent reference is a fault in the caller: test it first (or use Get()).
  T* operator->() const {
    T* target = Get();
    assert(target && "dereferenced a Ref whose target is absent (destroyed or never set)");
    return target;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { *this = Ref(); }

  ObjectId Id() const { return id_; }

 private:
  void Assign(T* target) {
    ptr_ = target;
    id_ = target ? static_cast<const Object*>(target)->Id() : ObjectId{};
  }

  T* ptr_ = nullptr;
  ObjectId id_{};
};

}  // namespace gw
