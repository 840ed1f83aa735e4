/*
 * Adds five component types to the one shared registry in a single call; it keeps no state itself,
 * so the registration lives entirely there.
 */
#include "engine/core/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/Light.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Shape.h"
#include "engine/data/ComponentRegistry.h"

namespace gw {

void RegisterSceneComponents() {
  auto& registry = ComponentRegistry::Instance();
  registry.Register<Animator>();
  registry.Register<Shape>();
  registry.Register<Camera>();
  registry.Register<Light>();
  registry.Register<RenderSettings>();
}

}  // namespace gw
