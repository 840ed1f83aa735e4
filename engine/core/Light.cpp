/*
 * Lists lights from OnEnable to OnDisable in one registry shared by the whole process and built on
 * first use, which allLights reads.
 */
#include "engine/core/Light.h"

#include "engine/core/EnabledRegistry.h"
#include "engine/data/Describer.h"

namespace gw {
namespace {
EnabledRegistry<Light>& Lights() {
  static EnabledRegistry<Light> lights;
  return lights;
}
}  // namespace

void Light::Describe(Describer& d) {
  d.Field("color", color);
  d.Field("intensity", intensity);
}

void Light::OnEnable() {
  Lights().Add(this);
}

void Light::OnDisable() {
  Lights().Remove(this);
}

std::vector<Light*> Light::allLights() {
  return Lights().Live();
}

}  // namespace gw
