#include "engine/core/Object.h"

#include <vector>

namespace gw {
namespace detail {
constinit ObjectSlotView gObjectSlots;
}  // namespace detail

namespace {

using detail::ObjectSlot;

struct Registry {
  std::vector<ObjectSlot> slots{ObjectSlot{}};  // slot 0 stays empty: a default id never resolves
  std::vector<uint32_t> freeList;

  Registry() { Publish(); }
  // Objects in static storage may still ask after the registry is gone: they find nothing.
  ~Registry() { detail::gObjectSlots = {}; }
  void Publish() { detail::gObjectSlots = {slots.data(), slots.size()}; }
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

Object::Object() {
  auto& reg = TheRegistry();
  uint32_t index;
  if (!reg.freeList.empty()) {
    index = reg.freeList.back();
    reg.freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(reg.slots.size());
    reg.slots.push_back(ObjectSlot{});
    reg.Publish();
  }
  reg.slots[index].object = this;
  id_ = {index, reg.slots[index].generation};
}

Object::~Object() {
  auto& reg = TheRegistry();
  ObjectSlot& slot = reg.slots[id_.index];
  slot.object = nullptr;
  if (++slot.generation == 0) slot.generation = 1;
  reg.freeList.push_back(id_.index);
}

size_t Object::LiveCount() {
  const auto& reg = TheRegistry();
  return reg.slots.size() - 1 - reg.freeList.size();
}

}  // namespace gw
