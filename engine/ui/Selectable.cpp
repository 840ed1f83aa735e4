/*
 * Keeps two pointer flags for a control and derives its state and tint from them at every read.
 * Whether the control is usable is also worked out at each call, so a change in a group above
 * shows without any notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/data/Describer.h"
#include "engine/ui/CanvasGroup.h"

namespace gw {

void Selectable::DescribeSelectable(Describer& d) {
  d.Field("interactable", interactable);
  d.Field("targetGraphic", targetGraphic);
  d.Field("normalColor", normalColor);
  d.Field("highlightedColor", highlightedColor);
  d.Field("pressedColor", pressedColor);
  d.Field("disabledColor", disabledColor);
  d.Operation("SetInteractable", &Selectable::SetInteractable);
}

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

// The order ranks the states: disabled hides a press, and a press outranks hovering, so a control
// held while the pointer slides off still shows as pressed.
SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Color Selectable::tintColor() const {
  switch (currentSelectionState()) {
    case SelectionState::Highlighted:
      return highlightedColor;
    case SelectionState::Pressed:
      return pressedColor;
    case SelectionState::Disabled:
      return disabledColor;
    case SelectionState::Normal:
      break;
  }
  return normalColor;
}

void Selectable::OnPointerEnter(const PointerEventData&) {
  pointerInside_ = true;
}

void Selectable::OnPointerExit(const PointerEventData&) {
  pointerInside_ = false;
}

void Selectable::OnPointerDown(const PointerEventData& eventData) {
  if (eventData.button == 0 && IsInteractable()) pointerDown_ = true;
}

// Unlike the press, the release does not ask IsInteractable, so a control disabled while held does
// not stay pressed.
void Selectable::OnPointerUp(const PointerEventData& eventData) {
  if (eventData.button == 0) pointerDown_ = false;
}

void Selectable::OnDisable() {
  pointerInside_ = false;
  pointerDown_ = false;
}

}  // namespace gw
