/*
 * Lights enter a per-world registry when enabled and leave it when disabled; allLights returns a
 * fresh list of the live ones.
 */
#include "engine/scene/Light.h"

#include "engine/data/Describer.h"
#include "engine/scene/EnabledRegistry.h"

namespace gw {
void Light::Describe(Describer& d) {
  d.Field("color", color);
  d.Field("intensity", intensity);
}

void Light::OnEnable() {
  EnabledRegistry<Light>::Enter(this);
}

void Light::OnDisable() {
  EnabledRegistry<Light>::Leave(this);
}

std::vector<Light*> Light::allLights(World& world) {
  return EnabledRegistry<Light>::Of(world).Live();
}

}  // namespace gw
