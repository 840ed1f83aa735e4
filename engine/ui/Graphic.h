#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace gw {

// Something the renderer draws on a canvas (text, image). Only graphics take the pointer: an
// object is hit when one of its enabled graphics is a raycast target and the point lies in the
// object's rectangle.
class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;

  void SetColor(Color value) { color = value; }

  // `color` with its alpha multiplied by the groups above (CanvasGroup::EffectiveAlpha).
  Color drawColor() const;

 protected:
  void DescribeGraphic(Describer& d);
};

}  // namespace gw
