#include "engine/core/Object.h"

#include <mutex>
#include <vector>

namespace gw {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so that a default id never resolves
  std::vector<uint32_t> freeList;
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
    reg.slots.push_back(Slot{});
  }
  reg.slots[index].object = this;
  id_ = {index, reg.slots[index].generation};
}

Object::~Object() {
  auto& reg = TheRegistry();
  Slot& slot = reg.slots[id_.index];
  slot.object = nullptr;
  if (++slot.generation == 0) slot.generation = 1;
  reg.freeList.push_back(id_.index);
}

bool Object::IsAlive(ObjectId id) {
  return Resolve(id) != nullptr;
}

Object* Object::Resolve(ObjectId id) {
  auto& reg = TheRegistry();
  if (id.generation == 0 || id.index >= reg.slots.size()) return nullptr;
  const Slot& slot = reg.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() {
  const auto& reg = TheRegistry();
  return reg.slots.size() - 1 - reg.freeList.size();
}

}  // namespace gw
