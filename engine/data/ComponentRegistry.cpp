/*
 * Keeps two process-wide tables keyed by type name, one of component factories and one of describe
 * functions for static records. A lookup that misses gives null, not an error.
 */
#include "engine/data/ComponentRegistry.h"

#include "engine/core/Component.h"

namespace gw {

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

void ComponentRegistry::Add(const std::string& name, Factory factory) {
  // Adding a name again replaces the earlier factory.
  factories_[name] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) const {
  auto it = factories_.find(name);
  return it == factories_.end() ? nullptr : it->second();
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  for (auto& [name, factory] : factories_) names.push_back(name);
  return names;
}

StaticRegistry& StaticRegistry::Instance() {
  static StaticRegistry registry;
  return registry;
}

void StaticRegistry::Add(const std::string& typeName, Describe describe) {
  records_[typeName] = std::move(describe);
}

const StaticRegistry::Describe* StaticRegistry::Find(const std::string& typeName) const {
  auto it = records_.find(typeName);
  // Points into the map, so inserting other names later leaves it valid.
  return it == records_.end() ? nullptr : &it->second;
}

}  // namespace gw
