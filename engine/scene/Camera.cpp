/*
 * Cameras enter a per-world registry when enabled and leave it when disabled, and the static
 * lookups search that registry rather than the scene.
 */
#include "engine/scene/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/data/Describer.h"
#include "engine/scene/EnabledRegistry.h"

namespace gw {
void Camera::Describe(Describer& d) {
  d.Field("fieldOfView", fieldOfView);
  d.Field("nearClip", nearClip);
  d.Field("farClip", farClip);
  d.Field("depth", depth);
  d.Field("backgroundColor", backgroundColor);
}

void Camera::OnEnable() {
  EnabledRegistry<Camera>::Enter(this);
}

void Camera::OnDisable() {
  EnabledRegistry<Camera>::Leave(this);
}

std::vector<Camera*> Camera::allCameras(World& world) {
  std::vector<Camera*> cameras = EnabledRegistry<Camera>::Of(world).Live();
  // The sort is stable, so cameras of equal depth stay in the order they were enabled. It works on
  // a copy, leaving the registry's order alone.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

// One pass tracks both candidates; the strict comparison keeps the earlier on a tie. An untagged
// camera at depth 5 still loses to a tagged one at depth 0.
Camera* Camera::main(World& world) {
  Camera* tagged = nullptr;
  Camera* any = nullptr;
  EnabledRegistry<Camera>::Of(world).ForEachLive([&](Camera* c) {
    if (!c->isActiveAndEnabled()) return;
    if (!any || c->depth > any->depth) any = c;
    if (c->gameObject().tag == "MainCamera" && (!tagged || c->depth > tagged->depth)) tagged = c;
  });
  return tagged ? tagged : any;
}

}  // namespace gw
