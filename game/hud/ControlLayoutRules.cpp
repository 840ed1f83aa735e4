/*
 * Converts between a control's rectangle and opacity on screen and the layout kept under its name.
 * Store saves what Current measures; ApplyStored reads the saved values back and sets them. Both
 * must be given the same `defaultSize`, because the saved scale is relative to it.
 */
#include "game/hud/ControlLayoutRules.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace gw::ControlLayoutRules {

void SetSizeAndTransparacny(RectTransform* rect, CanvasGroup* group, Vector2 defaultSize,
                            float size, float alpha) {
  if (rect) rect->SetSizeDelta(defaultSize * size);
  if (group) group->SetAlpha(alpha);
}

SavedKeys::ControlLayout Current(const RectTransform* rect, const CanvasGroup* group,
                                 Vector2 defaultSize) {
  SavedKeys::ControlLayout layout;
  if (rect) {
    // Only the width is measured: a default of 200x100 shown 300 wide gives 1.5, which is applied
    // again as 300x150.
    if (defaultSize.x != 0) layout.size = rect->sizeDelta.x / defaultSize.x;
    layout.x = rect->anchoredPosition.x;
    layout.y = rect->anchoredPosition.y;
  }
  if (group) layout.alpha = group->alpha;
  return layout;
}

void ApplyStored(const GameObject& control, RectTransform* rect, CanvasGroup* group,
                 Vector2 defaultSize) {
  SavedKeys::ControlLayout stored =
      SavedKeys::ReadLayout(control.world(), control.name, Current(rect, group, defaultSize));
  SetSizeAndTransparacny(rect, group, defaultSize, stored.size, stored.alpha);
  if (rect) rect->SetAnchoredPosition({stored.x, stored.y});
}

void Store(const GameObject& control, const RectTransform* rect, const CanvasGroup* group,
           Vector2 defaultSize) {
  SavedKeys::WriteLayout(control.world(), control.name, Current(rect, group, defaultSize));
}

}  // namespace gw::ControlLayoutRules
