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
// repeated question costs a type look-up and a table read. The table is per thread and per T;
// two types that share a slot simply take turns in it.
template <class T, class From>
T* ComponentCast(From* from) {
  if (!from) return nullptr;
  struct Entry {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;  // from `from` to its T part, in bytes
    bool is = false;
  };
  thread_local std::array<Entry, 32> memo{};
  const std::type_info& type = typeid(*from);
  Entry& entry = memo[(reinterpret_cast<std::uintptr_t>(&type) >> 4) % memo.size()];
  if (entry.type != &type) {
    T* cast = dynamic_cast<T*>(from);
    entry.type = &type;
    entry.is = cast != nullptr;
    entry.offset =
        cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(from) : 0;
    return cast;
  }
  if (!entry.is) return nullptr;
  using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
  return reinterpret_cast<T*>(reinterpret_cast<Byte*>(from) + entry.offset);
}

}  // namespace gw
