#pragma once

#include <string>

#include "engine/data/Describer.h"
#include "engine/ui/Sprite.h"

namespace gw {

// One entry of the main menu's cross-promotion tile, filled by the designer.
struct CrossPromotion {
  Sprite image;     // shown on the tile
  std::string url;  // opened when the tile is pressed; only http and https addresses open

  void Describe(Describer& d);
};

}  // namespace gw
