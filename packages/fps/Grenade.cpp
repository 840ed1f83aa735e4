/*
 * Moves a thrown grenade under gravity, stops it where it lands and blows it up when its fuse runs
 * out. Start sets the fuse, Update moves the grenade each frame, and Explode deals the damage and
 * destroys the object. Once `exploded` is set, both Update and Explode return at once.
 */
#include "packages/fps/Grenade.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "packages/ai/AiAgent.h"
#include "packages/fps/Effects.h"

namespace gw {

void Grenade::Describe(Describer& d) {
  d.Field("velocity", velocity);
  d.Field("gravity", gravity);
  d.Field("groundHeight", groundHeight);
  d.Field("fuseTime", fuseTime);
  d.Field("blastRadius", blastRadius);
  d.Field("damage", damage);
  d.Field("thrower", thrower);
  d.Field("exploded", exploded);
  d.Operation("Explode", &Grenade::Explode);
}

void Grenade::Start() {
  Invoke([this] { Explode(); }, fuseTime);
}

void Grenade::Update() {
  if (exploded) return;
  float dt = world().clock().deltaTime();
  Vector3 position = transform().position();
  // Both tests are needed: a grenade thrown from ground height is still moving and must not count
  // as landed.
  if (position.y <= groundHeight && velocity == Vector3{}) return;
  velocity.y -= gravity * dt;
  position += velocity * dt;
  if (position.y <= groundHeight) {
    position.y = groundHeight;
    velocity = Vector3{};
  }
  transform().SetPosition(position);
}

void Grenade::Explode() {
  if (exploded) return;
  exploded = true;
  Vector3 center = transform().position();
  Effects::Explosion(world(), center, blastRadius,
                     static_cast<uint32_t>(std::fabs(center.x) * 100 + std::fabs(center.z) * 37));
  // Distance decides only who is hit: each agent within the radius that isn't friendly takes the
  // full damage.
  for (AiAgent* agent : AiAgent::LiveAgents(world())) {
    if (agent->friendly) continue;
    if (Vector3::Distance(agent->transform().position(), center) > blastRadius) continue;
    agent->ApplyDamage(damage, AiAgent::kBody, thrower, damage);
  }
  Destroy(&gameObject());
}

}  // namespace gw
