#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace gw {

// Moving scenery: every frame it travels along `dir` × `speed` per second in world axes while
// `canMove`, and spins by the Euler angles `dir` × `speed` degrees per second about its own axes
// while `canrotate`. MoveObject, bound to an event list, starts the travel after `wait` seconds;
// once started it never stops.
class MovingThings : public Component {
  GW_COMPONENT(MovingThings)

 public:
  Vector3 dir;
  float speed = 0;
  bool canrotate = false;
  float wait = 0;
  bool canMove = false;

  void Describe(Describer& d) override;
  void Update() override;

  void MoveObject();
  Routine WaitThenTrigger();
};

}  // namespace gw
