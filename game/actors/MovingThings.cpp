/*
 * One per-frame step vector feeds both travel and spin; the delayed routine only raises the travel
 * flag and leaves spin alone.
 */
#include "game/actors/MovingThings.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Describer.h"

namespace gw {

void MovingThings::Describe(Describer& d) {
  d.Field("dir", dir);
  d.Field("speed", speed);
  d.Field("canrotate", canrotate);
  d.Field("wait", wait);
  d.Field("canMove", canMove);
  d.Operation("MoveObject", &MovingThings::MoveObject);
}

void MovingThings::Update() {
  // With dir (0, 0, 2), speed 3 and a 0.5 s frame the step is (0, 0, 3).
  Vector3 step = dir * (speed * world().clock().deltaTime());
  if (canMove) transform().Translate(step);
  if (canrotate) transform().Rotate(step);
}

void MovingThings::MoveObject() {
  StartRoutine(WaitThenTrigger());
}

Routine MovingThings::WaitThenTrigger() {
  co_await Wait{wait};
  canMove = true;
}

}  // namespace gw
