/*
 * Computes where interface objects sit, on demand and without caching. LayoutOf climbs from an
 * object to the top-most canvas, or to the scene root when there is none, then comes back down,
 * applying Place at each level that has a RectTransform. The public getters call it and convert
 * the result, so each call costs a walk over all ancestors but sees field changes at once.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/data/Describer.h"
#include "engine/ui/Canvas.h"

namespace gw {
namespace {

struct Layout {
  Rect rect;            // canvas units
  float scale = 1;      // screen pixels per canvas unit
  bool placed = false;  // the object's own rect is computed (false: it is a root canvas)
};

// Each axis is solved alone. In an 800 by 600 parent at the origin, with anchors and pivot at 0.5,
// no offset and sizeDelta 100 by 100, both x anchors fall on 400, the width is 0 + 100, and the
// left edge is 400 - 0.5 * 100 = 350; the bottom edge is 250.
Rect Place(const RectTransform& rt, Rect parent) {
  float anchorLeft = parent.x + rt.anchorMin.x * parent.width;
  float anchorRight = parent.x + rt.anchorMax.x * parent.width;
  float anchorBottom = parent.y + rt.anchorMin.y * parent.height;
  float anchorTop = parent.y + rt.anchorMax.y * parent.height;
  float width = (anchorRight - anchorLeft) + rt.sizeDelta.x;
  float height = (anchorTop - anchorBottom) + rt.sizeDelta.y;
  float pivotX = anchorLeft + (anchorRight - anchorLeft) * rt.pivot.x + rt.anchoredPosition.x;
  float pivotY = anchorBottom + (anchorTop - anchorBottom) * rt.pivot.y + rt.anchoredPosition.y;
  return {pivotX - rt.pivot.x * width, pivotY - rt.pivot.y * height, width, height};
}

Layout LayoutOf(const GameObject& object) {
  std::vector<const GameObject*> chain;  // the object first, the scene root last
  for (const GameObject* o = &object; o; o = o->parent()) chain.push_back(o);
  // The top-most canvas is the root; everything below it lays out inside its rectangle.
  const Canvas* root = nullptr;
  size_t rootIndex = chain.size();
  // There is no break: later hits are higher up and replace earlier ones, so a nested canvas is
  // laid out like any other object.
  for (size_t i = 0; i < chain.size(); ++i)
    if (const Canvas* c = chain[i]->GetComponent<Canvas>()) root = c, rootIndex = i;
  Layout layout;
  if (root) {
    layout.rect = root->unitRect();
    layout.scale = root->scale();
  } else {
    Vector2 screen = ScreenSizeInPixels(object);
    layout.rect = {0, 0, screen.x, screen.y};
  }
  // Goes from just below the root down to the object, since each rectangle needs its parent's
  // first. Without a canvas rootIndex is still chain.size(), so the scene root is placed too.
  for (size_t i = rootIndex; i-- > 0;) {
    if (const RectTransform* rt = chain[i]->GetComponent<RectTransform>())
      layout.rect = Place(*rt, layout.rect);
  }
  layout.placed = rootIndex != 0;
  return layout;
}

Rect ToPixels(Rect r, float scale) {
  return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

}  // namespace

void RectTransform::Describe(Describer& d) {
  d.Field("anchorMin", anchorMin);
  d.Field("anchorMax", anchorMax);
  d.Field("pivot", pivot);
  d.Field("anchoredPosition", anchoredPosition);
  d.Field("sizeDelta", sizeDelta);
  d.Operation("SetAnchoredPosition", &RectTransform::SetAnchoredPosition);
  d.Operation("SetSizeDelta", &RectTransform::SetSizeDelta);
}

// Solves Place's size formula for sizeDelta: in a parent 800 wide with x anchors 0 and 1, a size
// of 300 stores -500. The delta is fixed now, so with spread anchors a later change of the parent
// still resizes the rectangle.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  GameObject* parent = gameObject().parent();
  Layout own = LayoutOf(gameObject());
  Vector2 parentSize{0, 0};
  if (own.placed && parent) parentSize = LayoutOf(*parent).rect.size();
  Vector2 spread = anchorMax - anchorMin;
  if (axis == Axis::Horizontal)
    sizeDelta.x = size - parentSize.x * spread.x;
  else
    sizeDelta.y = size - parentSize.y * spread.y;
}

Rect RectTransform::rect() const {
  Rect r = LayoutOf(gameObject()).rect;
  return {-pivot.x * r.width, -pivot.y * r.height, r.width, r.height};
}

Rect RectTransform::screenRect() const {
  Layout layout = LayoutOf(gameObject());
  return ToPixels(layout.rect, layout.scale);
}

Vector2 RectTransform::position() const {
  Layout layout = LayoutOf(gameObject());
  Rect r = layout.rect;
  return Vector2{r.x + pivot.x * r.width, r.y + pivot.y * r.height} * layout.scale;
}

// Shifts by the difference in pixels turned into canvas units: at scale 2, a move of 30 pixels
// adds 15.
void RectTransform::SetPosition(Vector2 screenPixels) {
  float scale = scaleFactor();
  anchoredPosition = anchoredPosition + (screenPixels - position()) / scale;
}

Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (Canvas* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

float RectTransform::scaleFactor() const {
  const Canvas* root = canvas();
  return root ? root->scale() : 1.0f;
}

Rect ScreenRectOf(const GameObject& object) {
  Layout layout = LayoutOf(object);
  return ToPixels(layout.rect, layout.scale);
}

}  // namespace gw
