/*
 * Formats the slider's value each LateUpdate and writes it to the text on the same object when the
 * string differs; without a slider or text it does nothing.
 */
#include "engine/ui/SliderValueText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/data/Describer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace gw {

void SliderValueText::Describe(Describer& d) {
  d.Field("slider", slider);
  d.Field("percent", percent);
  d.Field("decimals", decimals);
}

// A normalized 0.256 as a percentage gives "26%"; -0.04 with one decimal prints "-0.0" and loses
// its sign.
std::string SliderValueText::Format(float value, float normalized, bool percent, int32_t decimals) {
  if (percent) value = normalized * 100;
  int digits = percent ? 0 : std::clamp(decimals, 0, 4);
  if (!std::isfinite(value)) value = 0;
  // The longest finite float takes a sign, 39 digits, a point and 4 decimals, which fits with the
  // terminator.
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.*f%s", digits, static_cast<double>(value),
                percent ? "%" : "");
  std::string shown = buffer;
  // "-0" reads as a fault.
  if (shown.rfind('-', 0) == 0 && shown.find_first_not_of("-0.%") == std::string::npos)
    shown.erase(0, 1);
  return shown;
}

void SliderValueText::LateUpdate() {
  Slider* source = slider.Get();
  Text* text = GetComponent<Text>();
  if (!source || !text) return;
  std::string shown = Format(source->value(), source->normalizedValue(), percent, decimals);
  if (text->text != shown) text->SetText(shown);
}

}  // namespace gw
