#pragma once

#include "engine/core/Component.h"

namespace gw {

// Marks an object and everything below it as fixed level geometry: its solid (non-trigger) box
// colliders stop the player and every character, and the navigation mesh is built from them.
// Geometry is static: it may be switched on and off (a level activated), but a box that moves
// while active keeps blocking where it was until something switches geometry on or off again.
class LevelGeometry : public Component {
  GW_COMPONENT(LevelGeometry)
};

}  // namespace gw
