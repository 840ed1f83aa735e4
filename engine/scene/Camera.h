#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace gw {

class World;

// A view into the scene for the desktop renderer; headless runs ignore what it shows but game
// code still finds it (the main camera's transform aims the crosshair ray). Cameras draw in
// ascending `depth`, so the highest depth ends up on top.
class Camera : public Component {
  GW_COMPONENT(Camera)

 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  float depth = 0;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

  void Describe(Describer& d) override;
  void OnEnable() override;
  void OnDisable() override;

  // The main camera of `world`: of the enabled cameras on active objects, the one tagged
  // "MainCamera" with the highest depth, else the one with the highest depth of all; on equal depth
  // the one enabled first. Null when there is none.
  static Camera* main(World& world);
  // Every enabled camera on an active object, in drawing order (ascending depth).
  static std::vector<Camera*> allCameras(World& world);
};

}  // namespace gw
