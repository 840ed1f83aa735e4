#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Rect.h"

namespace gw {

class World;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of an interface layer. A root canvas (one with no canvas above it) in either screen
// space mode spans the whole screen: screen-space coordinates are pixels with the origin at the
// bottom left. Its scale (pixels per canvas unit) comes from a reference resolution when one is
// set: the layout is authored for `referenceResolution` and scaled to the screen, matching its
// width (`matchWidthOrHeight` 0), its height (1) or a logarithmic blend of both; without one the
// constant `scaleFactor` applies. A canvas under another canvas is laid out like any rect and
// shares its root's scale and order.
//
// ScreenSpaceCamera canvases are laid out and hit like overlays (the camera only says which
// camera draws them). WorldSpace canvases take no pointer input.
class Canvas : public Component {
  GW_COMPONENT(Canvas)

 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // The camera that draws a ScreenSpaceCamera or WorldSpace canvas.
  Ref<Camera> worldCamera;
  // Root canvases draw from low to high order; higher ones are on top and take the pointer first.
  int sortingOrder = 0;
  Vector2 referenceResolution;  // zero: constant pixel size
  float matchWidthOrHeight = 0;
  float scaleFactor = 1;  // pixels per canvas unit without a reference resolution

  void Describe(Describer& d) override;

  void SetRenderMode(RenderMode mode) { renderMode = mode; }
  void SetWorldCamera(Camera* camera) { worldCamera = camera; }

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // Pixels per canvas unit, from the root canvas and the current screen size; always > 0.
  float scale() const;
  // The root canvas's rectangle in canvas units: (0, 0, screen width / scale, height / scale).
  // For a world-space root it is its own RectTransform's size around its pivot.
  Rect unitRect() const;
  // The active objects of this canvas in drawing order: parents before children, siblings in
  // order, so later entries are drawn on top. Disabled nested canvases are left out with
  // everything under them.
  std::vector<GameObject*> DrawOrder();
};

// The screen size from the platform of the current engine ((0, 0) without one).
Vector2 ScreenSizeInPixels(const GameObject& object);

// The enabled root canvases of the active scene and of the objects kept across loads, in drawing
// order (ascending sortingOrder; equal orders keep scene order).
std::vector<Canvas*> RootCanvasesInDrawOrder(World& world);

}  // namespace gw
