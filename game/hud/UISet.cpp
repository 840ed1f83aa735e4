/*
 * Lays out one on-screen control from its stored settings. Awake looks up the two components,
 * replacing any references set in the scene, and passes them to ControlLayoutRules with
 * defaultSize; SetSizeAndTransparacny reuses these references, so it has to come after Awake.
 */
#include "game/hud/UISet.h"

#include "engine/data/Describer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/ControlLayoutRules.h"

namespace gw {

void UISet::Describe(Describer& d) {
  d.Field("defaultSize", defaultSize);
  d.Field("defaultPos", defaultPos);
  d.Field("canvasGroup", canvasGroup);
  d.Field("rect", rect);
  d.Operation("SetSizeAndTransparacny", &UISet::SetSizeAndTransparacny);
}

void UISet::Awake() {
  canvasGroup = GetComponent<CanvasGroup>();
  rect = GetComponent<RectTransform>();
  ControlLayoutRules::ApplyStored(gameObject(), rect.Get(), canvasGroup.Get(), defaultSize);
}

void UISet::SetSizeAndTransparacny(float size, float transparancy) {
  ControlLayoutRules::SetSizeAndTransparacny(rect.Get(), canvasGroup.Get(), defaultSize, size,
                                             transparancy);
}

}  // namespace gw
