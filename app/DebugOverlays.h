#pragma once

namespace gw {

class World;

// Registers with `world` the designer overlays the console's `debug` verb switches: "navmesh" (the
// walkable surface of the level as it stands) and "colliders" (every enabled collider; solid level
// geometry in orange, triggers in green, the rest in white).
void InstallDebugOverlays(World& world);

}  // namespace gw
