/*
 * Registers the scene layer's component types with the shared registry. RegisterEngineComponents
 * declares this function itself and guards against repeat calls, so the signature must match there
 * and no guard stands here.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/scene/Animator.h"
#include "engine/scene/BlobShadow.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/RenderSettings.h"
#include "engine/scene/Shape.h"
#include "engine/scene/ShapeParticles.h"

namespace gw {

void RegisterSceneComponents() {
  auto& registry = ComponentRegistry::Instance();
  registry.Register<Animator>();
  registry.Register<Shape>();
  registry.Register<Camera>();
  registry.Register<Light>();
  registry.Register<RenderSettings>();
  registry.Register<BlobShadow>();
  registry.Register<ShapeParticles>();
}

}  // namespace gw
