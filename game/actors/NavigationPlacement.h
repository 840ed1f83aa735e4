#pragma once

#include <optional>
#include <string>

#include "engine/core/Vector.h"

namespace gw {

class GameObject;
class World;

// Characters and the player are put only where the level's navigation mesh lets them walk.
namespace NavigationPlacement {

// `point` moved onto the level's navigation mesh (within a short reach); `point` itself where
// the level has no mesh (a flat test floor); nothing when the mesh lies out of reach.
std::optional<Vector3> OnMesh(World& world, Vector3 point);

// Warns, naming `place` and `who` puts something there, when `place` stands off the level's
// navigation mesh; true when it stands on it, or when the level has no mesh.
bool CheckPlace(World& world, const GameObject& place, const std::string& who);

}  // namespace NavigationPlacement
}  // namespace gw
