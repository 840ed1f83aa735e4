/*
 * Routes pointer clicks of button 0 and the described Click operation through Click, so both obey
 * the same interactable check.
 */
#include "engine/ui/Button.h"

#include "engine/data/Describer.h"

namespace gw {

void Button::Describe(Describer& d) {
  DescribeSelectable(d);
  d.Field("onClick", onClick);
  d.Operation("Click", &Button::Click);
}

void Button::Click() {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData& eventData) {
  if (eventData.button == 0) Click();
}

}  // namespace gw
