#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

class Slider;
class Text;

// Shows a slider's value in the text widget on the same object, so that a player sees what the
// handle is set to: as a percentage of the slider's range (`percent`), or as the value itself
// with `decimals` digits after the point. Kept up to date every frame, whoever moves the slider.
class SliderValueText : public Component {
  GW_COMPONENT(SliderValueText)

 public:
  Ref<Slider> slider;
  bool percent = false;
  int32_t decimals = 0;  // clamped to 0..4

  void Describe(Describer& d) override;
  void LateUpdate() override;

  // The text for `value` of a slider whose value sits at `normalized` in its range.
  static std::string Format(float value, float normalized, bool percent, int32_t decimals);
};

}  // namespace gw
