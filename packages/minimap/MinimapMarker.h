#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace gw {

// Marks its object on the minimap with an icon in a colour. Removing the component (or its
// object) takes the mark off the map.
class MinimapMarker : public Component {
  GW_COMPONENT(MinimapMarker)

 public:
  Sprite icon;
  Color color = Color::Red();
  // The icon turns with the object's heading.
  bool rotateWithObject = false;

  void Describe(Describer& d) override;
};

}  // namespace gw
