#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/ui/Rect.h"

namespace gw {

class Canvas;

// The rectangle of an interface object, added next to its Transform. It is laid out inside the
// rectangle of its nearest ancestor (the root canvas at the top, which spans the screen):
//  - the anchors are fractions of the parent rectangle (0,0 its lower left, 1,1 its upper right);
//  - the size is the distance between the anchors plus `sizeDelta`;
//  - the pivot (fractions of this rectangle) sits at the anchors' reference point plus
//    `anchoredPosition`.
// Values are canvas units; the root canvas's scale turns them into screen pixels. An object
// without a RectTransform under a canvas takes its parent's rectangle. The object's Transform
// plays no part in the layout (position, rotation and scale of interface objects are these
// fields); rects are computed on demand, so the fields can be written directly.
class RectTransform : public Component {
  GW_COMPONENT(RectTransform)

 public:
  enum class Axis { Horizontal, Vertical };

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};

  void Describe(Describer& d) override;

  void SetAnchoredPosition(Vector2 value) { anchoredPosition = value; }
  void SetSizeDelta(Vector2 value) { sizeDelta = value; }
  void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min, anchorMax = max; }
  void SetPivot(Vector2 value) { pivot = value; }
  // Makes the rectangle `size` canvas units wide (or high) with the anchors it has.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in canvas units, relative to the pivot: x = -pivot.x * width and so on.
  Rect rect() const;
  // The rectangle in screen pixels, origin bottom left.
  Rect screenRect() const;
  // The pivot in screen pixels; setting it moves the anchored position.
  Vector2 position() const;
  void SetPosition(Vector2 screenPixels);

  // The root canvas above (or on) this object, and its pixels per canvas unit (1 without one).
  Canvas* canvas() const;
  float scaleFactor() const;
};

// The screen-pixel rectangle of any object under a canvas (with or without its own
// RectTransform). An object under no canvas lays out against the whole screen at scale 1.
Rect ScreenRectOf(const GameObject& object);

}  // namespace gw
