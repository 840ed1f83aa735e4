#pragma once

#include <atomic>
#include <cstddef>
#include <typeindex>
#include <typeinfo>

namespace gw {

// The entry for type T in a list of (std::type_index, value) pairs that holds each type at most
// once, or end(). Services and per-world state are looked up this way many times a frame.
// Comparing two type_infos compares their names as strings whenever the names are not the same
// address, so a plain search pays a string compare for every entry it passes. A type has one name
// string in a program linked as one: the slot where T was found last is tried first, then every
// slot by the name's address; only a type that is absent, or whose name came from elsewhere, takes
// the full compare. The slot is only a hint, checked before it is used, so lists in another order
// (another world) are still answered right.
template <class T, class Pairs>
auto FindType(Pairs& pairs) -> decltype(pairs.begin()) {
  static std::atomic<size_t> lastSlot{0};
  const char* name = typeid(T).name();
  size_t slot = lastSlot.load(std::memory_order_relaxed);
  if (slot < pairs.size() && pairs[slot].first.name() == name) return pairs.begin() + slot;
  for (auto it = pairs.begin(); it != pairs.end(); ++it)
    if (it->first.name() == name) {
      lastSlot.store(static_cast<size_t>(it - pairs.begin()), std::memory_order_relaxed);
      return it;
    }
  for (auto it = pairs.begin(); it != pairs.end(); ++it)
    if (it->first == std::type_index(typeid(T))) return it;
  return pairs.end();
}

}  // namespace gw
