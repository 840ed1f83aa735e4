#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

class Camera;
class Transform;

// A camera ride for cut-scenes: while its object is active, `pathCamera` shows the scene and
// travels through `points` in order, evenly in time, taking `duration` seconds of game time, and
// keeps `lookAt` in view (or looks along the path without one). At the end of the ride, or when
// the object is switched off, the path camera goes off and the cameras below it show again.
class CameraPath : public Component {
  GW_COMPONENT(CameraPath)

 public:
  std::vector<Ref<Transform>> points;
  Ref<Transform> lookAt;
  // Drawn above the player's camera while the ride lasts (give it the higher depth).
  Ref<Camera> pathCamera;
  float duration = 5;

  // Run time.
  float elapsed = 0;
  bool finished = false;

  void Describe(Describer& d) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void PlaceCamera(float progress);
  void SetCameraOn(bool on);
};

}  // namespace gw
