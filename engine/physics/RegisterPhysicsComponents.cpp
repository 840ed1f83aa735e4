/*
 * Enters the three collider shapes and LevelGeometry in the shared ComponentRegistry, one call per
 * type; the Collider base itself is not entered.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LevelGeometry.h"
#include "engine/physics/SphereCollider.h"

namespace gw {

void RegisterPhysicsComponents() {
  auto& registry = ComponentRegistry::Instance();
  registry.Register<BoxCollider>();
  registry.Register<SphereCollider>();
  registry.Register<CapsuleCollider>();
  registry.Register<LevelGeometry>();
}

}  // namespace gw
