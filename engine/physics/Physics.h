/*
 * Passes ray casts and sphere overlaps on to the PhysicsWorld service of the given World and keeps
 * no state of its own. Left to their defaults, the queries have no distance limit, accept layers 0
 * to 31 and pass over triggers.
 */
#pragma once

#include <limits>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace gw {

// Short forms for game code: each asks the physics of the world given (`world()` in a component).
namespace Physics {

// Infinity passes the queries' `maxDistance >= 0` test, which turns away negative and NaN
// distances.
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr int kAllLayers = ~0;

// `hit` is written only when this returns true; after a miss it still holds what the caller put
// there.
inline bool Raycast(const World& world, Vector3 origin, Vector3 direction, float maxDistance,
                    RaycastHit& hit, int layerMask = kAllLayers, bool hitTriggers = false) {
  return world.service<PhysicsWorld>().Raycast(origin, direction, maxDistance, hit, layerMask,
                                               hitTriggers);
}
// For callers that need only a yes or no. Triggers cannot be asked for here: the call below leaves
// `hitTriggers` at false.
inline bool Raycast(const World& world, Vector3 origin, Vector3 direction,
                    float maxDistance = kInfinity, int layerMask = kAllLayers) {
  RaycastHit ignored;
  return Raycast(world, origin, direction, maxDistance, ignored, layerMask);
}
inline std::vector<RaycastHit> RaycastAll(const World& world, Vector3 origin, Vector3 direction,
                                          float maxDistance = kInfinity, int layerMask = kAllLayers,
                                          bool hitTriggers = false) {
  return world.service<PhysicsWorld>().RaycastAll(origin, direction, maxDistance, layerMask,
                                                  hitTriggers);
}
inline std::vector<Collider*> OverlapSphere(const World& world, Vector3 center, float radius,
                                            int layerMask = kAllLayers, bool hitTriggers = false) {
  return world.service<PhysicsWorld>().OverlapSphere(center, radius, layerMask, hitTriggers);
}

}  // namespace Physics
}  // namespace gw
