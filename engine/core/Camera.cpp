/*
 * Tracks enabled cameras in one registry for the whole process, filled by OnEnable and emptied by
 * OnDisable, and answers which cameras exist and which is the main one.
 */
#include "engine/core/Camera.h"

#include <algorithm>

#include "engine/core/EnabledRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/data/Describer.h"

namespace gw {
namespace {
EnabledRegistry<Camera>& Cameras() {
  static EnabledRegistry<Camera> cameras;
  return cameras;
}
}  // namespace

void Camera::Describe(Describer& d) {
  d.Field("fieldOfView", fieldOfView);
  d.Field("nearClip", nearClip);
  d.Field("farClip", farClip);
  d.Field("depth", depth);
  d.Field("backgroundColor", backgroundColor);
}

void Camera::OnEnable() {
  Cameras().Add(this);
}

void Camera::OnDisable() {
  Cameras().Remove(this);
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cameras = Cameras().Live();
  // Lowest depth first; the stable sort keeps cameras of equal depth in registry order.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

Camera* Camera::main() {
  Camera* tagged = nullptr;
  Camera* any = nullptr;
  for (Camera* c : Cameras().Live()) {
    if (!c->isActiveAndEnabled()) continue;
    // The strict comparison lets the first of equally deep cameras win. A tagged camera beats an
    // untagged one of greater depth.
    if (!any || c->depth > any->depth) any = c;
    if (c->gameObject().tag == "MainCamera" && (!tagged || c->depth > tagged->depth)) tagged = c;
  }
  return tagged ? tagged : any;
}

}  // namespace gw
