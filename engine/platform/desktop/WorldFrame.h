#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/platform/desktop/Matrix4.h"
#include "engine/platform/desktop/RenderQuality.h"
#include "engine/platform/desktop/ShapeCollector.h"

namespace gw {

// The light, the ambient colour, the sky and the fog of one frame.
struct FrameLook {
  Vector3 toLight{0, 1, 0};
  Color lightColor = Color::Black();
  bool hasSun = false;
  Color ambient;
  bool sky = false;
  Color skyTop = Color::Black();
  Color horizon = Color::Black();  // the colour the fog fades to
  float fogStart = 0, fogScale = 0;
};

// What the camera draws, worked out before anything is drawn.
struct CameraFrame {
  Matrix4 viewProjection;
  Vector3 eye, forward;
  Quaternion rotation;
  float fieldOfView = 60;  // degrees, as drawn
  Color background;        // the clear colour, the backdrop mixed in
  Matrix4 sun;             // the shadow pass's view and projection, with shadows
  std::vector<ShapeDraw> draws, blobs;
};

// Everything the world's drawing of one frame depends on, so that two frames can be told apart
// without drawing them: the same description draws the same pixels.
struct WorldFrame {
  int width = 0, height = 0;
  RenderQuality quality = RenderQuality::Low;
  float fieldOfViewSetting = 0;
  bool colorBlindSafe = false;
  Color fade = Color(0, 0, 0, 0);  // the interface's backdrop
  float fadeAmount = 0;
  bool hidden = false;  // no camera, or a backdrop that hides the world: only cleared
  int variant = 0;      // the opaque shapes' program
  bool shadows = false;
  FrameLook look;
  DebugDraw::Geometry overlay;
  CameraFrame camera;  // the topmost, which hides the others
};

// True when the two would draw the very same pixels: every number compared bit for bit (a
// not-a-number or a negative zero counts as a change), lists in their order.
bool SameWorldFrame(const WorldFrame& a, const WorldFrame& b);

}  // namespace gw
