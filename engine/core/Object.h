#pragma once

#include <cstddef>
#include <cstdint>

namespace gw {

// Identity of a live engine object: a slot index and the generation the slot had when the object
// took it. A freed slot bumps its generation, so a stale id never resolves to a newer object.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object
  constexpr bool operator==(const ObjectId&) const = default;
};

// Base of scene objects and components: registers itself so that references can tell whether it
// is still alive. The registry is process-wide because static `instance` fields outlive engines.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }
  // Inline: every resolved reference asks, many times a frame.
  static bool IsAlive(ObjectId id) { return Resolve(id) != nullptr; }
  static Object* Resolve(ObjectId id);
  // Objects alive in the process right now (soak runs count them to find leaks).
  static size_t LiveCount();

 private:
  ObjectId id_;
};

namespace detail {

struct ObjectSlot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

// The registry's slots as the lookups read them, kept in step by the registry in Object.cpp.
// Constant-initialised, so a lookup before any object exists (or in static set-up) finds none.
struct ObjectSlotView {
  const ObjectSlot* slots = nullptr;
  size_t count = 0;
};
extern constinit ObjectSlotView gObjectSlots;

}  // namespace detail

inline Object* Object::Resolve(ObjectId id) {
  const detail::ObjectSlotView& view = detail::gObjectSlots;
  if (id.generation == 0 || id.index >= view.count) return nullptr;
  const detail::ObjectSlot& slot = view.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace gw
