/*
 * Gives graphics their group-faded drawing colour and describes the shared fields for the Describe
 * of derived classes to include.
 */
#include "engine/ui/Graphic.h"

#include "engine/data/Describer.h"
#include "engine/ui/CanvasGroup.h"

namespace gw {

Color Graphic::drawColor() const {
  Color c = color;
  c.a *= CanvasGroup::EffectiveAlpha(gameObject());
  return c;
}

void Graphic::DescribeGraphic(Describer& d) {
  d.Field("color", color);
  d.Field("raycastTarget", raycastTarget);
  d.Operation("SetColor", &Graphic::SetColor);
}

}  // namespace gw
