#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace gw {

class World;

// The view a player starts a level with: the level's start rotation when it already looks toward
// where the enemies come from (within `kStartFacingTolerance` degrees on the ground), otherwise
// turned on the spot to face them. Where they come from is the mean direction, nearer ones
// counting more, of the hostile characters alive and the spawn points of the active enemy
// spawners; with none, or with enemies evenly all around, the start rotation stands.
Quaternion FaceWhereEnemiesComeFrom(World& world, Vector3 playerAt, const Quaternion& designed);

inline constexpr float kStartFacingTolerance = 35;

}  // namespace gw
