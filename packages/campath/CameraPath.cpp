/*
 * Moves a camera through a list of points as game time passes. OnEnable restarts the ride at the
 * first point, Update turns elapsed time into progress from 0 to 1, and PlaceCamera turns progress
 * into a position and a rotation.
 */
#include "packages/campath/CameraPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/scene/Camera.h"

namespace gw {

void CameraPath::Describe(Describer& d) {
  d.Field("points", points);
  d.Field("lookAt", lookAt);
  d.Field("pathCamera", pathCamera);
  d.Field("duration", duration);
  d.Field("elapsed", elapsed);
  d.Field("finished", finished);
}

void CameraPath::OnEnable() {
  elapsed = 0;
  finished = false;
  SetCameraOn(true);
  PlaceCamera(0);
}

void CameraPath::OnDisable() {
  SetCameraOn(false);
}

void CameraPath::Update() {
  if (finished) return;
  elapsed += world().clock().deltaTime();
  // A duration of 0 or less jumps to the last point on the first Update and ends the ride there.
  float progress = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
  PlaceCamera(progress);
  if (progress >= 1) {
    finished = true;
    SetCameraOn(false);
  }
}

void CameraPath::SetCameraOn(bool on) {
  if (Camera* camera = pathCamera.Get()) camera->SetEnabled(on);
}

void CameraPath::PlaceCamera(float progress) {
  Camera* camera = pathCamera.Get();
  std::vector<Transform*> stops;
  for (const Ref<Transform>& point : points)
    if (Transform* p = point.Get()) stops.push_back(p);
  if (!camera || stops.empty()) return;

  // Each leg between two points takes the same share of the ride.
  size_t legs = stops.size() - 1;
  float along = progress * static_cast<float>(legs);
  // Four points make 3 legs: progress 0.5 gives along 1.5, the middle of leg 1. At progress 1
  // along is 3, which the minimum brings back to leg 2, blended fully to the last point.
  size_t leg = std::min(static_cast<size_t>(std::floor(along)), legs > 0 ? legs - 1 : 0);
  Vector3 from = stops[leg]->position();
  Vector3 to = legs > 0 ? stops[leg + 1]->position() : from;
  Vector3 at = Vector3::Lerp(from, to, legs > 0 ? along - static_cast<float>(leg) : 0);

  Transform& view = camera->transform();
  view.SetPosition(at);
  Vector3 facing = lookAt ? lookAt->position() - at : to - from;
  // With no direction to face, as when two points coincide, the camera keeps its rotation.
  if (facing.SqrLength() > 1e-6f) view.SetRotation(Quaternion::LookRotation(facing));
}

}  // namespace gw
