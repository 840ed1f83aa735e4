/*
 * Turns pointer positions and calls from code into a value within the range, and places the fill
 * and handle to match. Input from the pointer becomes a fraction of the track, then passes through
 * SetNormalizedValue and SetValue to Apply, where the setters meet: it clamps, updates the visuals
 * and then notifies. Since fields can also be written directly, reads clamp again.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Describer.h"

namespace gw {

void Slider::Describe(Describer& d) {
  DescribeSelectable(d);
  d.Field("fillRect", fillRect);
  d.Field("handleRect", handleRect);
  d.Field("direction", direction);
  d.Field("minValue", minValue_);
  d.Field("maxValue", maxValue_);
  d.Field("wholeNumbers", wholeNumbers_);
  d.Field("value", value_);
  d.Field("onValueChanged", onValueChanged);
  d.Operation("SetValue", &Slider::SetValue);
  d.Operation("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
  d.Operation("SetMinValue", &Slider::SetMinValue);
  d.Operation("SetMaxValue", &Slider::SetMaxValue);
  d.Operation("SetNormalizedValue", &Slider::SetNormalizedValue);
}

// Scene data may hold a value outside its range: it is brought in silently, as if the designer
// had typed it in range.
void Slider::Awake() {
  value_ = Clamp(value_);
  UpdateVisuals();
}

// With whole numbers and a range of 0.5 to 2.5, an input of 2.5 rounds to 3 and is clamped back to
// 2.5. A NaN limit returns the input untouched, because std::clamp needs ordered bounds.
float Slider::Clamp(float input) const {
  float low = std::min(minValue_, maxValue_);
  float high = std::max(minValue_, maxValue_);
  if (std::isnan(low) || std::isnan(high)) return input;
  float v = std::isnan(input) ? low : std::clamp(input, low, high);
  // Rounding may step over a fractional end; the range wins.
  if (wholeNumbers_) v = std::clamp(std::round(v), low, high);
  return v;
}

// Fields written directly (the console's `set`) bypass the setters; reads still see the range.
float Slider::value() const {
  return Clamp(value_);
}

// The signed span makes a reversed range work: with min 10, max 0 and value 7 the result is -3 /
// -10 = 0.3. The negated test also catches a NaN span.
float Slider::normalizedValue() const {
  float span = maxValue_ - minValue_;
  if (!(std::fabs(span) > 0)) return 0;
  return std::clamp((value() - minValue_) / span, 0.0f, 1.0f);
}

// The range setters keep the value the slider showed, brought into the new range.
void Slider::SetMinValue(float value) {
  if (std::isnan(value)) return;
  // Must be read before the limit changes, since value() clamps with the current limits. With
  // value 5 in 0..10, a new minimum of 8 gives before = 5 and a stored 8, so listeners are told 8.
  float before = this->value();
  minValue_ = value;
  Apply(before, before, true);
}

void Slider::SetMaxValue(float value) {
  if (std::isnan(value)) return;
  float before = this->value();
  maxValue_ = value;
  Apply(before, before, true);
}

void Slider::SetWholeNumbers(bool value) {
  float before = this->value();
  wholeNumbers_ = value;
  Apply(before, before, true);
}

void Slider::SetValue(float value) {
  if (std::isnan(value)) return;
  Apply(value, this->value(), true);
}

void Slider::SetValueWithoutNotify(float value) {
  if (std::isnan(value)) return;
  Apply(value, this->value(), false);
}

void Slider::SetNormalizedValue(float normalized) {
  if (std::isnan(normalized)) return;
  SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(normalized, 0.0f, 1.0f));
}

// The visuals are updated before the event, so a listener finds the fill and handle already at the
// new value.
void Slider::Apply(float input, float before, bool notify) {
  value_ = Clamp(input);
  UpdateVisuals();
  if (notify && value_ != before) onValueChanged.Invoke(value_);
}

// The base call records the press for the tint; the value then jumps to the pressed point without
// waiting for a drag.
void Slider::OnPointerDown(const PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (eventData.button == 0 && IsInteractable()) SetFromPointer(eventData.position);
}

void Slider::OnDrag(const PointerEventData& eventData) {
  if (eventData.button == 0 && IsInteractable()) SetFromPointer(eventData.position);
}

// The track is the area the fill or the handle moves in (their parent), or the slider itself.
void Slider::SetFromPointer(Vector2 screenPosition) {
  const GameObject* track = &gameObject();
  if (RectTransform* handle = handleRect.Get(); handle && handle->gameObject().parent())
    track = handle->gameObject().parent();
  else if (RectTransform* fill = fillRect.Get(); fill && fill->gameObject().parent())
    track = fill->gameObject().parent();
  Rect r = ScreenRectOf(*track);
  bool horizontal =
      direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  float length = horizontal ? r.width : r.height;
  if (!(length > 0)) return;
  // For a right-to-left track starting at x = 100 and 200 long, a pointer at 150 gives 0.25, which
  // is flipped to 0.75. Positions beyond the ends count as the ends.
  float t = horizontal ? (screenPosition.x - r.x) / length : (screenPosition.y - r.y) / length;
  t = std::clamp(t, 0.0f, 1.0f);
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom)
    t = 1 - t;
  SetNormalizedValue(t);
}

// Only anchors along the slide axis are written, leaving the other axis as laid out. Reversed at t
// = 0.25, the fill spans 0.75 to 1 and the handle sits at 0.75.
void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool horizontal =
      direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  bool reversed =
      direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  auto axis = [horizontal](Vector2& v) -> float& { return horizontal ? v.x : v.y; };
  if (RectTransform* fill = fillRect.Get()) {
    axis(fill->anchorMin) = reversed ? 1 - t : 0;
    axis(fill->anchorMax) = reversed ? 1 : t;
  }
  if (RectTransform* handle = handleRect.Get()) {
    float at = reversed ? 1 - t : t;
    axis(handle->anchorMin) = at;
    axis(handle->anchorMax) = at;
  }
}

}  // namespace gw
