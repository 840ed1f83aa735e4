/*
 * Snaps points to the level's navigation mesh and reports places that lie too far from it.
 */
#include "game/actors/NavigationPlacement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "packages/ai/AiNavigation.h"

namespace gw::NavigationPlacement {

std::optional<Vector3> OnMesh(World& world, Vector3 point) {
  AiNavigation* navigation = AiNavigation::Current(world);
  if (!navigation) return point;
  return navigation->mesh().ClosestPoint(point);
}

bool CheckPlace(World& world, const GameObject& place, const std::string& who) {
  Vector3 at = place.transform().position();
  // Only whether a mesh point exists matters here; the snapped point is dropped, so whoever places
  // something must call OnMesh again.
  if (OnMesh(world, at)) return true;
  Log::Warning(who + ": " + place.Path() + " stands off the navigation mesh at " +
               AiNavigation::Place(at) + "; nobody is put there");
  return false;
}

}  // namespace gw::NavigationPlacement
