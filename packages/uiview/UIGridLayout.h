#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace gw {

// Lays the active children of its object out in rows of equal cells, from the top left corner,
// in child order; run-time lists (buttons copied from a template) use it so that their copies
// do not pile up on one spot. Children without a RectTransform are left where they are. The
// layout is applied after every frame's updates, so a child added in a frame is placed before
// that frame is drawn.
class UIGridLayout : public Component {
  GW_COMPONENT(UIGridLayout)

 public:
  Vector2 cellSize{160, 160};
  Vector2 spacing{10, 10};
  Vector2 padding{10, 10};  // from the left and the top edge
  int32_t columns = 4;      // less than 1 is read as 1

  void Describe(Describer& d) override;
  void LateUpdate() override;

  void Apply();
};

}  // namespace gw
