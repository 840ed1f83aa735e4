#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace gw {

class Shape;

// A piece of a visual effect (spark, blood drop, spent shell, tracer, fireball) that moves,
// grows and fades for `lifetime` seconds of game time and then removes its object. It never
// touches the game's state: no colliders, no random numbers from the game's generator.
class ShortLivedEffect : public Component {
  GW_COMPONENT(ShortLivedEffect)

 public:
  float lifetime = 0.3f;
  Vector3 velocity;
  float gravity = 0;
  // The object's scale grows by this many times its starting scale per second.
  float growth = 0;
  // The shape's alpha falls to 0 over the lifetime.
  bool fade = true;

  // Run time.
  float age = 0;

  void Describe(Describer& d) override;
  void Start() override;
  void Update() override;

 private:
  Shape* Look();

  Vector3 startScale_;
  Ref<Shape> shape_;
  float startAlpha_ = 1;
};

}  // namespace gw
