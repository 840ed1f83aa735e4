/*
 * Moves, scales and fades an object by game time until its age reaches its lifetime, then destroys
 * it. Start records the scale and alpha that Update's growth and fade are computed from, so
 * neither compounds from frame to frame.
 */
#include "packages/fps/ShortLivedEffect.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"
#include "engine/scene/Shape.h"

namespace gw {

void ShortLivedEffect::Describe(Describer& d) {
  d.Field("lifetime", lifetime);
  d.Field("velocity", velocity);
  d.Field("gravity", gravity);
  d.Field("growth", growth);
  d.Field("fade", fade);
  d.Field("age", age);
}

void ShortLivedEffect::Start() {
  startScale_ = transform().localScale();
  if (Shape* shape = Look()) startAlpha_ = shape->color.a;
}

Shape* ShortLivedEffect::Look() {
  // The shape shares the effect's object, so once found it stays the first of its kind there.
  if (Shape* shape = shape_.Get()) return shape;
  Shape* shape = GetComponent<Shape>();
  shape_ = shape;
  return shape;
}

void ShortLivedEffect::Update() {
  float dt = world().clock().deltaTime();
  age += dt;
  // The negated test also ends an effect whose lifetime is not a number, and a lifetime of 0 ends
  // here before the fade divides by it.
  if (!(age < lifetime)) {
    Destroy(&gameObject());
    return;
  }
  velocity.y -= gravity * dt;
  transform().SetPosition(transform().position() + velocity * dt);
  // Growth 2 at age 0.25 gives 1.5 times the starting scale; shrinking stops at 0.
  if (growth != 0) transform().SetLocalScale(startScale_ * std::max(0.0f, 1 + growth * age));
  if (fade)
    if (Shape* shape = Look())
      shape->color.a = startAlpha_ * std::clamp(1 - age / lifetime, 0.0f, 1.0f);
}

}  // namespace gw
