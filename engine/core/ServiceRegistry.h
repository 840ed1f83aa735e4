#pragma once

#include <cstdio>
#include <cstdlib>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/TypeLookup.h"

namespace gw {

// The services a world offers its components, by type. The core knows none of them: the layer
// that composes the world (the Engine) provides each one it owns, for as long as it owns it.
class ServiceRegistry {
 public:
  template <class T>
  void Provide(T& service) {
    auto found = FindType<T>(entries_);
    if (found != entries_.end())
      found->second = &service;
    else
      entries_.emplace_back(typeid(T), &service);
  }

  template <class T>
  T* Find() const {
    auto found = FindType<T>(entries_);
    return found == entries_.end() ? nullptr : static_cast<T*>(found->second);
  }

  // A service the caller relies on: asking a world that lacks it is a composition fault, which
  // stops the program in every build (a release build would otherwise go on through a null).
  template <class T>
  T& Get() const {
    T* found = Find<T>();
    if (!found) MissingService(typeid(T));
    return *found;
  }

 private:
  [[noreturn]] static void MissingService(const std::type_info& type) {
    std::fprintf(stderr, "this world was composed without the service %s\n", type.name());
    std::abort();
  }

  std::vector<std::pair<std::type_index, void*>> entries_;
};

}  // namespace gw
