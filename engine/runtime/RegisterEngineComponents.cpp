#include "engine/runtime/RegisterEngineComponents.h"

#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"

namespace gw {

// Each engine room registers its own component types.
void RegisterSceneComponents();    // engine/scene: shapes, cameras, lights, animators
void RegisterPhysicsComponents();  // engine/physics: colliders
void RegisterAudioComponents();    // engine/audio: audio sources
void RegisterUiComponents();       // engine/ui: widgets and key shortcuts

void RegisterEngineComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  ComponentRegistry::Instance().Register<Transform>();
  RegisterSceneComponents();
  RegisterPhysicsComponents();
  RegisterAudioComponents();
  RegisterUiComponents();
}

}  // namespace gw
