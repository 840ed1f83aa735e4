#pragma once

#include <cstdint>

#include "engine/core/Vector.h"

namespace gw {

class World;

// Short-lived effects made of shapes (pieces of the world's ShapeParticles). Their scatter comes
// from `seed` through a generator of their own, so a run's game behaviour and its random numbers
// are the same with and without effects.
namespace Effects {

// Sparks and a flash where a shot hits the level, thrown off along the surface's `normal`.
void Sparks(World& world, Vector3 point, Vector3 normal, uint32_t seed);
// Blood where a shot hits a character; `normal` points back toward the shooter.
void Blood(World& world, Vector3 point, Vector3 normal, uint32_t seed);
// A bright streak that flies from `from` to `to`.
void Tracer(World& world, Vector3 from, Vector3 to);
// A spent case thrown out at `port`, toward `right` and up.
void Shell(World& world, Vector3 port, Vector3 right, Vector3 up, uint32_t seed);
// A fireball `radius` wide, smoke, debris, and the sound of the blast.
void Explosion(World& world, Vector3 center, float radius, uint32_t seed);

// The name of the explosion's sound clip (a recording of that name is used when there is one).
inline constexpr const char* kExplosionClip = "grenade-explosion";

}  // namespace Effects
}  // namespace gw
