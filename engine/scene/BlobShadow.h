#pragma once

#include "engine/core/Component.h"

namespace gw {

// A soft dark disc on the ground under a character, so that it visibly stands somewhere: drawn
// by the desktop renderer at the object's position (its feet) with `radius` and `opacity`;
// headless runs ignore it.
class BlobShadow : public Component {
  GW_COMPONENT(BlobShadow)

 public:
  float radius = 0.5f;
  float opacity = 0.55f;

  void Describe(Describer& d) override;
};

}  // namespace gw
