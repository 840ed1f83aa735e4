#pragma once

#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace gw {

// Short forms for game code: each asks the current engine's physics world.
namespace Physics {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr int kAllLayers = ~0;

inline bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                    int layerMask = kAllLayers, bool hitTriggers = false) {
  return Engine::Current()->physics().Raycast(origin, direction, maxDistance, hit, layerMask,
                                              hitTriggers);
}
inline bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                    int layerMask = kAllLayers) {
  RaycastHit ignored;
  return Raycast(origin, direction, maxDistance, ignored, layerMask);
}
inline std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction,
                                          float maxDistance = kInfinity, int layerMask = kAllLayers,
                                          bool hitTriggers = false) {
  return Engine::Current()->physics().RaycastAll(origin, direction, maxDistance, layerMask,
                                                 hitTriggers);
}
inline std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                            int layerMask = kAllLayers, bool hitTriggers = false) {
  return Engine::Current()->physics().OverlapSphere(center, radius, layerMask, hitTriggers);
}

}  // namespace Physics
}  // namespace gw
