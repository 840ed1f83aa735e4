#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace gw {

enum class ImageType { Simple, Filled };
// How a Filled image shows its fill amount: from the left, from the bottom, or clockwise from the
// top around its centre.
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A picture (or a plain rectangle of `color` when there is none) stretched over the object's
// rectangle. A Filled image shows only the `fillAmount` part of it.
class Image : public Graphic {
  GW_COMPONENT(Image)

 public:
  Sprite sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;

  void Describe(Describer& d) override;

  void SetSprite(const Sprite& value) { sprite = value; }
  // 0..1; values outside are clamped, a NaN leaves the amount as it was.
  float fillAmount() const;
  void SetFillAmount(float value);

 private:
  float fillAmount_ = 1;
};

}  // namespace gw
