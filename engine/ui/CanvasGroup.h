#pragma once

#include "engine/core/Component.h"

namespace gw {

// Opacity and input switches for an object and everything under it. The effective values combine
// every enabled group on the object and its ancestors, up to and including the first one that
// ignores its parents' groups: alphas multiply, and one group saying no to interaction or to
// raycasts is enough.
class CanvasGroup : public Component {
  GW_COMPONENT(CanvasGroup)

 public:
  float alpha = 1;  // 0 transparent .. 1 opaque; values outside are read as the nearest end
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void Describe(Describer& d) override;

  void SetAlpha(float value) { alpha = value; }
  void SetInteractable(bool value) { interactable = value; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

  // This group's alpha, clamped to 0..1.
  float clampedAlpha() const;
  // The alpha the renderer applies to this object's graphics.
  float effectiveAlpha() const { return EffectiveAlpha(gameObject()); }

  static float EffectiveAlpha(const GameObject& object);
  static bool AllowsInteraction(const GameObject& object);
  static bool AllowsRaycasts(const GameObject& object);
};

}  // namespace gw
