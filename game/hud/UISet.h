#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace gw {

class CanvasGroup;
class RectTransform;

// An adjustable on-screen control of a level. At creation, before any component's first frame,
// it lays its control out as the player stored it in the layout editor (the keys are formed from
// the object's name, which the editor's copy of the control shares); a control never saved keeps
// the scene's layout. `defaultSize` and `defaultPos` are the same as on the editor's copy.
class UISet : public Component {
  GW_COMPONENT(UISet)

 public:
  Vector2 defaultSize{100, 100};
  Vector2 defaultPos;
  Ref<CanvasGroup> canvasGroup;
  Ref<RectTransform> rect;

  void Describe(Describer& d) override;
  void Awake() override;

  void SetSizeAndTransparacny(float size, float transparancy);
};

}  // namespace gw
