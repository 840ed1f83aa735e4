#pragma once

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetEvent.h"

namespace gw {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value in a range, worked by pressing or dragging along the slider. The value is always inside
// [minValue, maxValue] (a reversed range is read with its ends swapped) and, with wholeNumbers,
// rounded; changing the range or wholeNumbers re-clamps it. Setting it from code, or a range
// change that moves it, notifies `onValueChanged` when the value changes; bound actions without a
// stored argument receive the new value.
//
// `fillRect` and `handleRect`, when set, are moved along with the value: the fill's anchors span
// from the start to the value, the handle's anchors sit at the value.
class Slider : public Selectable, public IDragHandler {
  GW_COMPONENT(Slider)

 public:
  WidgetEvent<float> onValueChanged;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;

  void Describe(Describer& d) override;
  void Awake() override;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  float value() const;
  // Where the value is in the range, 0..1 (0 for an empty range).
  float normalizedValue() const;

  void SetMinValue(float value);
  void SetMaxValue(float value);
  void SetWholeNumbers(bool value);
  // A NaN is ignored.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  void SetNormalizedValue(float normalized);

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;

 private:
  float Clamp(float input) const;
  // Stores the clamped `input`; notifies when it differs from `before`, the value shown until now.
  void Apply(float input, float before, bool notify);
  void SetFromPointer(Vector2 screenPosition);
  void UpdateVisuals();

  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

}  // namespace gw
