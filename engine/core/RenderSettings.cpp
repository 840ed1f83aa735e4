/*
 * Keeps the enabled settings components in one list shared by every caller here. Enabling adds a
 * component and disabling removes it, so the static lookups need no scene to search.
 */
#include "engine/core/RenderSettings.h"

#include "engine/core/EnabledRegistry.h"
#include "engine/data/Describer.h"

namespace gw {
namespace {
EnabledRegistry<RenderSettings>& AllSettings() {
  static EnabledRegistry<RenderSettings> settings;
  return settings;
}
}  // namespace

void RenderSettings::Describe(Describer& d) {
  d.Field("ambientColor", ambientColor);
}

void RenderSettings::OnEnable() {
  AllSettings().Add(this);
}

void RenderSettings::OnDisable() {
  AllSettings().Remove(this);
}

// The last entry of the live list wins; none at all gives null, which ambient() turns into
// kDefaultAmbient.
RenderSettings* RenderSettings::active() {
  auto live = AllSettings().Live();
  return live.empty() ? nullptr : live.back();
}

Color RenderSettings::ambient() {
  RenderSettings* settings = active();
  return settings ? settings->ambientColor : kDefaultAmbient;
}

}  // namespace gw
