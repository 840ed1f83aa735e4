#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Describer.h"

namespace gw {

void Image::Describe(Describer& d) {
  d.Field("sprite", sprite);
  DescribeGraphic(d);
  d.Field("type", type);
  d.Field("fillMethod", fillMethod);
  d.Field("fillAmount", fillAmount_);
  d.Operation("SetSprite", &Image::SetSprite);
  d.Operation("SetFillAmount", &Image::SetFillAmount);
}

// The stored amount may come unclamped from a scene file or the console; readers always get a
// value in range.
float Image::fillAmount() const {
  if (std::isnan(fillAmount_)) return 1;
  return std::clamp(fillAmount_, 0.0f, 1.0f);
}

void Image::SetFillAmount(float value) {
  if (std::isnan(value)) return;
  fillAmount_ = std::clamp(value, 0.0f, 1.0f);
}

}  // namespace gw
