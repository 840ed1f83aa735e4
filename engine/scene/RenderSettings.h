#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace gw {

class World;

// Scene-wide look for the desktop renderer: the ambient light that reaches every surface and,
// when `sky` is on, a sky of `skyTopColor` fading to `skyHorizonColor` with the sun drawn where
// the first light comes from, and a fog of the horizon colour from `fogStart` to full at `fogEnd`
// (metres from the eye; no fog when `fogEnd` is not beyond `fogStart`). A scene
// holds at most one; when several are enabled, the one enabled last applies. Headless runs ignore
// it.
class RenderSettings : public Component {
  GW_COMPONENT(RenderSettings)

 public:
  static constexpr Color kDefaultAmbient{0.2f, 0.2f, 0.2f, 1};

  Color ambientColor = kDefaultAmbient;
  bool sky = false;
  Color skyTopColor{0.22f, 0.42f, 0.78f, 1};
  Color skyHorizonColor{0.78f, 0.84f, 0.9f, 1};
  float fogStart = 25;
  float fogEnd = 0;

  void Describe(Describer& d) override;
  void OnEnable() override;
  void OnDisable() override;

  // The settings in force, or null when no scene holds any.
  static RenderSettings* active(World& world);
  // The ambient colour in force (the default without settings).
  static Color ambient(World& world);
};

}  // namespace gw
