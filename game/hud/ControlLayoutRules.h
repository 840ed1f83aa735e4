#pragma once

#include "engine/core/Vector.h"
#include "game/core/SavedKeys.h"

namespace gw {

class CanvasGroup;
class GameObject;
class RectTransform;

// What the layout editor's controls and the levels' controls share: how a control's scale,
// opacity and anchored position are read and set. A control's scale is its width divided by its
// designer-set default width; its size is the default size times the scale on both axes.
namespace ControlLayoutRules {

// Sets the size to `defaultSize` × `size` and the group alpha to `alpha`; a missing rectangle or
// group is skipped.
void SetSizeAndTransparacny(RectTransform* rect, CanvasGroup* group, Vector2 defaultSize,
                            float size, float alpha);

// The layout shown now. A default width of 0 (a designer slip) reads as scale 1.
SavedKeys::ControlLayout Current(const RectTransform* rect, const CanvasGroup* group,
                                 Vector2 defaultSize);

// Applies the stored layout of the control named like `control`; keys never saved read the
// control's current layout, so it stays as the scene has it.
void ApplyStored(const GameObject& control, RectTransform* rect, CanvasGroup* group,
                 Vector2 defaultSize);

// Writes the four keys of the control from its current layout.
void Store(const GameObject& control, const RectTransform* rect, const CanvasGroup* group,
           Vector2 defaultSize);

}  // namespace ControlLayoutRules
}  // namespace gw
