#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gw {

class Component;
class Describer;

// Component types by the name scene files and the console use. Each layer registers its own types
// once at start-up (RegisterEngineComponents, RegisterPackageComponents, RegisterGameComponents):
// explicit calls, so that no registration is lost to the linker.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  static ComponentRegistry& Instance();

  template <class T>
  void Register() {
    Add(T::kTypeName, [] { return std::make_unique<T>(); });
  }
  void Add(const std::string& name, Factory factory);
  bool Has(const std::string& name) const { return factories_.count(name) > 0; }
  std::unique_ptr<Component> Create(const std::string& name) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Factory> factories_;
};

// Process-wide records with static fields (shared match state, the managers' `instance` fields),
// reachable from the console by type name.
class StaticRegistry {
 public:
  using Describe = std::function<void(Describer&)>;

  static StaticRegistry& Instance();
  void Add(const std::string& typeName, Describe describe);
  const Describe* Find(const std::string& typeName) const;

 private:
  std::map<std::string, Describe> records_;
};

}  // namespace gw
