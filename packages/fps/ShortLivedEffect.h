#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace gw {

class Shape;

// An object of an effect (the explosion's sound) that moves, grows and fades its Shape for
// `lifetime` seconds of game time and then removes itself. It never touches the game's state:
// no colliders, no random numbers from the game's generator. The shots' many small pieces
// (sparks, blood, shells, tracers, fireballs) are ShapeParticles instead: an object each costs
// more to make and destroy than their whole flight.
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
