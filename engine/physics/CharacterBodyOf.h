#pragma once

#include "engine/physics/StaticGeometry.h"

namespace gw {

class GameObject;

// The body a character moves with: the size of the first solid capsule collider on its object
// (as scaled), else the default body. The capsule is taken as standing upright on the pivot.
CharacterBody CharacterBodyOf(const GameObject& object, float stepHeight);

}  // namespace gw
