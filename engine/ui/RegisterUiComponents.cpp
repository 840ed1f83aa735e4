/*
 * Enters the interface component types in the shared ComponentRegistry.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/MenuNavigation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SliderValueText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace gw {

// The base Selectable has no entry of its own; controls such as Slider and Toggle pass its fields
// on through DescribeSelectable. A component type added to this list also needs its header
// included above, because Register is instantiated with the full type.
void RegisterUiComponents() {
  ComponentRegistry& registry = ComponentRegistry::Instance();
  registry.Register<RectTransform>();
  registry.Register<Canvas>();
  registry.Register<CanvasGroup>();
  registry.Register<Text>();
  registry.Register<Image>();
  registry.Register<Button>();
  registry.Register<Toggle>();
  registry.Register<Slider>();
  registry.Register<SliderValueText>();
  registry.Register<InputField>();
  registry.Register<KeyShortcut>();
  registry.Register<MenuNavigation>();
}

}  // namespace gw
