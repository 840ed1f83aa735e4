#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetEvent.h"

namespace gw {

// A push button. `onClick.bound` holds the actions bound in the scene file; code adds run-time
// listeners with onClick.AddListener, and onClick.RemoveAllListeners() leaves the scene's
// bindings in place.
class Button : public Selectable, public IPointerClickHandler {
  GW_COMPONENT(Button)

 public:
  WidgetEvent<> onClick;

  void Describe(Describer& d) override;

  // A press as a player makes it: nothing happens while the button is not interactable (see
  // Selectable::IsInteractable); otherwise the bound actions run, then the run-time listeners.
  void Click();

  void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace gw
