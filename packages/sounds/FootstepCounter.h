#pragma once

#include "engine/core/Vector.h"

namespace gw {

// Counts the ground a body covers, frame by frame, and says when another footfall is due.
class FootstepCounter {
 public:
  // Where the body starts from.
  void Reset(Vector3 at) {
    last_ = at;
    walked_ = 0;
  }
  // The body is now `at`; true when the walk since the last footfall reaches `stepLength`
  // (0 or less: never). A move longer than a few metres in one frame is a teleport (a spawn,
  // the console), not walking.
  bool Walk(Vector3 at, float stepLength);

 private:
  Vector3 last_;
  float walked_ = 0;
};

}  // namespace gw
