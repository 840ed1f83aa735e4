#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace gw {

// What the renderer shows a control as.
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// The common part of the controls a player works (button, toggle, slider, text field): whether it
// can be used now, and its hover and press state, which the event system keeps up to date.
// The renderer tints `targetGraphic` with tintColor().
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void SetInteractable(bool value) { interactable = value; }
  // Usable by the player now: interactable, active and enabled, and no group above forbids it.
  bool IsInteractable() const;

  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }
  SelectionState currentSelectionState() const;
  Color tintColor() const;

  void OnPointerEnter(const PointerEventData& eventData) override;
  void OnPointerExit(const PointerEventData& eventData) override;
  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  // A control that goes away forgets the pointer; derived controls call this from theirs.
  void OnDisable() override;

 protected:
  void DescribeSelectable(Describer& d);

 private:
  bool pointerInside_ = false;
  bool pointerDown_ = false;
};

}  // namespace gw
