/*
 * Places the active children of an object in a grid by rewriting their RectTransforms. LateUpdate
 * applies it again each time, so changes to children or settings need no notice.
 */
#include "packages/uiview/UIGridLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/data/Describer.h"
#include "engine/ui/RectTransform.h"

namespace gw {

void UIGridLayout::Describe(Describer& d) {
  d.Field("cellSize", cellSize);
  d.Field("spacing", spacing);
  d.Field("padding", padding);
  d.Field("columns", columns);
  d.Operation("Apply", &UIGridLayout::Apply);
}

void UIGridLayout::LateUpdate() {
  Apply();
}

void UIGridLayout::Apply() {
  const int perRow = std::max(1, columns);
  int placed = 0;
  for (const auto& child : gameObject().children()) {
    // A child about to be destroyed keeps no cell: its successor takes the place at once.
    if (!child->activeSelf() || child->markedForDestroy()) continue;
    auto* rect = child->GetComponent<RectTransform>();
    if (!rect) continue;
    // Only placed children advance the count, so skipped ones leave no gap. With the default sizes
    // and 4 columns, the sixth child (placed = 5) gets column 1, row 1 and position (180, -180).
    int column = placed % perRow;
    int row = placed / perRow;
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta(cellSize);
    rect->SetAnchoredPosition({padding.x + static_cast<float>(column) * (cellSize.x + spacing.x),
                               -(padding.y + static_cast<float>(row) * (cellSize.y + spacing.y))});
    ++placed;
  }
}

}  // namespace gw
