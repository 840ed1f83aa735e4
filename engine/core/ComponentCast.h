#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace gw {

// dynamic_cast<T*>(from), remembered by the dynamic type of `from`. Whether a type is a T, and
// where its T part sits, never changes, yet the library's cast walks the class hierarchy every
// time: a few hundred instructions for each component that a GetComponent passes by. Here a
// repeated question costs a type look-up and a table read. The table is per thread and per T,
// in pairs of slots: a type takes the pair its address hashes to (type_infos sit at a small fixed
// stride, which a plain modulo would fold onto few slots), a new answer in front; a third
// type on the same pair pushes out the one behind.
template <class T, class From>
T* ComponentCast(From* from) {
  if (!from) return nullptr;
  struct Entry {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;  // from `from` to its T part, in bytes
    bool is = false;
  };
  constexpr std::size_t kPairs = 32;
  thread_local std::array<Entry, 2 * kPairs> memo{};
  const std::type_info& type = typeid(*from);
  std::uint64_t hash =
      static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&type)) * 0x9E3779B97F4A7C15ull;
  Entry* pair = &memo[2 * ((hash >> 32) % kPairs)];
  Entry* entry = &pair[0];
  if (entry->type != &type) {
    if (pair[1].type == &type) {
      entry = &pair[1];
    } else {
      T* cast = dynamic_cast<T*>(from);
      pair[1] = pair[0];
      pair[0] = {
          &type,
          cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(from) : 0,
          cast != nullptr};
      return cast;
    }
  }
  if (!entry->is) return nullptr;
  using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
  return reinterpret_cast<T*>(reinterpret_cast<Byte*>(from) + entry->offset);
}

}  // namespace gw
