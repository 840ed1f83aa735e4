#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/desktop/DebugRenderer.h"
#include "engine/platform/desktop/GpuMesh.h"
#include "engine/platform/desktop/RenderQuality.h"
#include "engine/platform/desktop/ShaderProgram.h"
#include "engine/platform/desktop/ShadowMap.h"
#include "engine/platform/desktop/ShapeCollector.h"
#include "engine/platform/desktop/SkyRenderer.h"
#include "engine/platform/desktop/UiBatch.h"
#include "engine/platform/desktop/WorldFrame.h"
#include "engine/platform/desktop/WorldPicture.h"

namespace gw {

class Engine;

// Draws the world through the topmost enabled camera (the highest depth; of equal depths, the one
// enabled last): every camera clears the screen to its own background colour (or draws the sky),
// so the topmost hides those under it. Drawn are the shapes of the active scene and of the objects
// kept across loads (with their procedural surfaces from the medium quality up), lit by the first
// enabled directional light (with its shadow map from the medium quality up) and the scene's
// ambient colour, the blob shadows under characters, and, where the scene's RenderSettings ask for
// them, the sky (its gradient and sun from the medium quality up, else the horizon's haze) and the
// distance fog. Without a camera the screen is cleared to black. The designer overlays that are
// switched on (DebugDraw) are drawn over the camera's view.
//
// A world that draws the same as in the frame before (every input of its drawing the same, to the
// bit) is not drawn again from its third such frame on: the picture kept of it is put back.
class SceneRenderer {
 public:
  static std::unique_ptr<SceneRenderer> Create(bool es, std::string* error);
  ~SceneRenderer();

  // Where the world came from in the last Render.
  enum class WorldSource { Drawn, Kept, Restored };  // Kept: drawn, and its picture kept

  // `over` is the interface's backdrop: the world's colours are mixed with it. With
  // `depthReadAfter` (something drawn after the world tests against its depth) the world is
  // drawn, as a kept picture has no depth.
  void Render(Engine& engine, int width, int height, const Backdrop& over = {},
              bool depthReadAfter = false);
  WorldSource lastSource() const { return lastSource_; }
  // The shapes drawn by the last Render, for tests and the benchmark.
  size_t lastShapeCount() const { return lastShapeCount_; }
  // The world's draw calls in the last Render, the shadow pass's included.
  int lastDrawCalls() const { return lastDrawCalls_; }

  // Takes effect from the next frame; a shadow map that cannot be made leaves shadows off.
  void SetQuality(RenderQuality quality);
  RenderQuality quality() const { return quality_; }
  // The player's field of view for cameras tagged "MainCamera" (degrees); 0 keeps the scene's.
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  // Friends, enemies and objectives in colour-blind-safe tints (Shape::signal).
  void SetColorBlindSafe(bool on) { colorBlindSafe_ = on; }

 private:
  struct Programs;
  SceneRenderer(bool es, std::unique_ptr<Programs> programs,
                std::unique_ptr<DebugRenderer> overlays, std::unique_ptr<SkyRenderer> sky);
  // Works out what the frame draws: the choices of programs and shadows, and the camera's view,
  // shapes and blob shadows.
  WorldFrame Collect(Engine& engine, int width, int height, const Backdrop& over);
  void Draw(const WorldFrame& frame);
  GpuMesh& MeshFor(const MeshKey& key);
  void DrawBatches(const std::vector<ShapeDraw>& draws, bool lit);
  void DrawSeeThrough(const std::vector<ShapeDraw>& draws);

  bool es_;
  std::unique_ptr<Programs> programs_;
  std::unique_ptr<DebugRenderer> overlays_;
  std::unique_ptr<SkyRenderer> sky_;
  std::unique_ptr<ShadowMap> shadowMap_;
  std::unique_ptr<WorldPicture> picture_;  // null where a copy would not be exact
  WorldFrame previous_;
  WorldSource lastSource_ = WorldSource::Drawn;
  unsigned surfaces_ = 0;
  RenderQuality quality_ = RenderQuality::Low;
  bool shadowsFailed_ = false;
  bool filterSet_ = false;
  float fieldOfView_ = 0;
  bool colorBlindSafe_ = false;
  std::map<MeshKey, std::unique_ptr<GpuMesh>> meshes_;
  std::map<MeshKey, std::vector<const ShapeDraw*>> batches_;
  std::vector<ShapeInstance> instances_;
  size_t lastShapeCount_ = 0;
  int lastDrawCalls_ = 0;
};

}  // namespace gw
