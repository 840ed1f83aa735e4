#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace gw {

class World;

// A directional light (a sun): it shines along its transform's forward axis with `color` scaled
// by `intensity`. Drawn by the desktop renderer; headless runs ignore it.
class Light : public Component {
  GW_COMPONENT(Light)

 public:
  Color color = Color::White();
  float intensity = 1;

  void Describe(Describer& d) override;
  void OnEnable() override;
  void OnDisable() override;

  // Every enabled light on an active object of `world`, in the order they were enabled.
  static std::vector<Light*> allLights(World& world);
};

}  // namespace gw
