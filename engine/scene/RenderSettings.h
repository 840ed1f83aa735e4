#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace gw {

class World;

// Scene-wide look for the desktop renderer: the ambient light that reaches every surface. A scene
// holds at most one; when several are enabled, the one enabled last applies. Headless runs ignore
// it.
class RenderSettings : public Component {
  GW_COMPONENT(RenderSettings)

 public:
  static constexpr Color kDefaultAmbient{0.2f, 0.2f, 0.2f, 1};

  Color ambientColor = kDefaultAmbient;

  void Describe(Describer& d) override;
  void OnEnable() override;
  void OnDisable() override;

  // The settings in force, or null when no scene holds any.
  static RenderSettings* active(World& world);
  // The ambient colour in force (the default without settings).
  static Color ambient(World& world);
};

}  // namespace gw
