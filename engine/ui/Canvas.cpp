/*
 * Computes which canvases and objects are drawn, in what order, and how many pixels a canvas unit
 * covers. Scale and rectangle questions climb to the topmost canvas, which answers for the
 * canvases nested in it from its own settings and the platform's screen size. Drawing order comes
 * in two stages: the enabled root canvases are gathered and sorted, then DrawOrder walks the
 * objects under one of them. Nothing is cached, so results follow the current hierarchy and
 * screen.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"

namespace gw {
namespace {

void CollectDrawOrder(GameObject* object, bool isRoot, std::vector<GameObject*>& out) {
  if (!object->activeSelf()) return;
  // The canvas the walk starts from is exempt from the enabled test, so DrawOrder lists the
  // objects of a disabled canvas too; RootCanvasesInDrawOrder is what filters disabled roots.
  if (!isRoot) {
    const Canvas* nested = object->GetComponent<Canvas>();
    if (nested && !nested->enabled()) return;
  }
  out.push_back(object);
  for (size_t i = 0; i < object->ChildCount(); ++i)
    CollectDrawOrder(object->ChildAt(i), false, out);
}

void CollectRootCanvases(GameObject* object, std::vector<Canvas*>& out) {
  if (!object->activeSelf()) return;
  if (Canvas* canvas = object->GetComponent<Canvas>()) {
    // Canvases below a root belong to it, whether or not the root is enabled.
    if (canvas->enabled()) out.push_back(canvas);
    return;
  }
  for (size_t i = 0; i < object->ChildCount(); ++i) CollectRootCanvases(object->ChildAt(i), out);
}

}  // namespace

Vector2 ScreenSizeInPixels(const GameObject& object) {
  World* world = object.worldIfAny();
  Platform* platform = world ? world->findService<Platform>() : nullptr;
  // A zero size makes scale() skip the reference resolution and use scaleFactor.
  if (!platform) return {0, 0};
  return {static_cast<float>(platform->ScreenWidth()),
          static_cast<float>(platform->ScreenHeight())};
}

void Canvas::Describe(Describer& d) {
  d.Field("renderMode", renderMode);
  d.Field("worldCamera", worldCamera);
  d.Field("sortingOrder", sortingOrder);
  d.Field("referenceResolution", referenceResolution);
  d.Field("matchWidthOrHeight", matchWidthOrHeight);
  d.Field("scaleFactor", scaleFactor);
}

bool Canvas::isRootCanvas() const {
  for (const GameObject* o = gameObject().parent(); o; o = o->parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* found = nullptr;
  // The climb starts at this object and does not stop at the first canvas, so the last one found
  // is the topmost. Disabled canvases count as well.
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (Canvas* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

float Canvas::scale() const {
  const Canvas* root = rootCanvas();
  if (root != this) return root->scale();
  if (renderMode == RenderMode::WorldSpace) return 1;
  float s = scaleFactor;
  Vector2 screen = ScreenSizeInPixels(gameObject());
  if (referenceResolution.x > 0 && referenceResolution.y > 0 && screen.x > 0 && screen.y > 0) {
    // Blending the logarithms keeps a width match and a height match symmetric: halfway between
    // "twice as wide" and "half as high" is scale 1.
    float match =
        std::clamp(std::isnan(matchWidthOrHeight) ? 0.0f : matchWidthOrHeight, 0.0f, 1.0f);
    // With a reference of 800x600 and a 1600x600 screen, byWidth is 1 and byHeight 0: match 0
    // gives scale 2, match 1 gives 1, and match 0.5 gives 2^0.5, about 1.41.
    float byWidth = std::log2(screen.x / referenceResolution.x);
    float byHeight = std::log2(screen.y / referenceResolution.y);
    s = std::exp2(byWidth + (byHeight - byWidth) * match);
  }
  // A zero, negative or non-finite scaleFactor ends up here as 1; unitRect divides by this result.
  return std::isfinite(s) && s > 0 ? s : 1.0f;
}

Rect Canvas::unitRect() const {
  const Canvas* root = rootCanvas();
  if (root != this) return root->unitRect();
  // A pivot of (0.5, 0.5) and a size of 200x100 give (-100, -50, 200, 100). Without a
  // RectTransform the code falls through to the screen size, at scale 1.
  if (renderMode == RenderMode::WorldSpace) {
    if (const auto* rt = GetComponent<RectTransform>())
      return {-rt->pivot.x * rt->sizeDelta.x, -rt->pivot.y * rt->sizeDelta.y, rt->sizeDelta.x,
              rt->sizeDelta.y};
  }
  Vector2 screen = ScreenSizeInPixels(gameObject());
  float s = scale();
  return {0, 0, screen.x / s, screen.y / s};
}

std::vector<GameObject*> Canvas::DrawOrder() {
  std::vector<GameObject*> out;
  if (!gameObject().activeInHierarchy()) return out;
  CollectDrawOrder(&gameObject(), true, out);
  return out;
}

std::vector<Canvas*> RootCanvasesInDrawOrder(World& world) {
  std::vector<Canvas*> out;
  // The persistent scene comes second, so at equal sortingOrder its canvases are drawn over those
  // of the active scene. The sort has to be stable to keep that.
  for (Scene* scene : {&world.activeScene(), &world.persistentScene()})
    for (auto& root : scene->roots()) CollectRootCanvases(root.get(), out);
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return out;
}

}  // namespace gw
