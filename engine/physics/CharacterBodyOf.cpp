#include "engine/physics/CharacterBodyOf.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"

namespace gw {

CharacterBody CharacterBodyOf(const GameObject& object, float stepHeight) {
  CharacterBody body;
  body.stepHeight = stepHeight;
  // Asked every frame by each character: the components are walked in place, with no list made.
  for (const auto& component : object.components()) {
    auto* capsule = ComponentCast<CapsuleCollider>(component.get());
    if (!capsule || capsule->isTrigger) continue;
    WorldShape shape = capsule->ComputeWorldShape();
    body.radius = shape.radius;
    body.height = (shape.segmentB - shape.segmentA).Length() + 2 * shape.radius;
    break;
  }
  return body;
}

}  // namespace gw
