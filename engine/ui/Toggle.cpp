/*
 * Holds an on/off state and keeps the check graphic's enabled flag equal to it. Clicks go through
 * SetIsOn, which notifies only on a change, after the graphic is updated.
 */
#include "engine/ui/Toggle.h"

#include "engine/data/Describer.h"

namespace gw {

void Toggle::Describe(Describer& d) {
  DescribeSelectable(d);
  d.Field("isOn", isOn_);
  d.Field("graphic", graphic);
  d.Field("onValueChanged", onValueChanged);
  d.Operation("SetIsOn", &Toggle::SetIsOn);
  d.Operation("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

// Brings the graphic in line with the loaded state without notifying.
void Toggle::Awake() {
  ShowGraphic();
}

void Toggle::SetIsOn(bool value) {
  if (value == isOn_) return;
  SetIsOnWithoutNotify(value);
  onValueChanged.Invoke(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn_ = value;
  ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData& eventData) {
  if (eventData.button == 0 && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* check = graphic.Get()) check->SetEnabled(isOn_);
}

}  // namespace gw
