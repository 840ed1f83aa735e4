#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetEvent.h"

namespace gw {

// An on/off switch. A click flips it; setting it from code notifies `onValueChanged` when the
// value changes (bound actions without a stored argument receive the new value).
class Toggle : public Selectable, public IPointerClickHandler {
  GW_COMPONENT(Toggle)

 public:
  WidgetEvent<bool> onValueChanged;
  // Shown (enabled) while the toggle is on: the check mark.
  Ref<Graphic> graphic;

  void Describe(Describer& d) override;
  void Awake() override;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  void OnPointerClick(const PointerEventData& eventData) override;

 private:
  void ShowGraphic();

  bool isOn_ = true;
};

}  // namespace gw
