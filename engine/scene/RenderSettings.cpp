/*
 * Tracks enabled settings in a per-world registry, from which the lookups pick the one in force.
 */
#include "engine/scene/RenderSettings.h"

#include "engine/data/Describer.h"
#include "engine/scene/EnabledRegistry.h"

namespace gw {
void RenderSettings::Describe(Describer& d) {
  d.Field("ambientColor", ambientColor);
  d.Field("sky", sky);
  d.Field("skyTopColor", skyTopColor);
  d.Field("skyHorizonColor", skyHorizonColor);
  d.Field("fogStart", fogStart);
  d.Field("fogEnd", fogEnd);
}

void RenderSettings::OnEnable() {
  EnabledRegistry<RenderSettings>::Enter(this);
}

void RenderSettings::OnDisable() {
  EnabledRegistry<RenderSettings>::Leave(this);
}

// The registry is in enabling order, so the last entry is the newest. Disabling it brings the one
// enabled before it back into force, and enabling a component again moves it to the end.
RenderSettings* RenderSettings::active(World& world) {
  auto live = EnabledRegistry<RenderSettings>::Of(world).Live();
  return live.empty() ? nullptr : live.back();
}

Color RenderSettings::ambient(World& world) {
  RenderSettings* settings = active(world);
  return settings ? settings->ambientColor : kDefaultAmbient;
}

}  // namespace gw
