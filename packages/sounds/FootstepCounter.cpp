#include "packages/sounds/FootstepCounter.h"

#include <cmath>

namespace gw {
namespace {

constexpr float kTeleport = 3;

}  // namespace

bool FootstepCounter::Walk(Vector3 at, float stepLength) {
  Vector3 moved = at - last_;
  moved.y = 0;  // climbing a step or falling is no walk
  last_ = at;
  if (float step = moved.Length(); step < kTeleport) walked_ += step;
  if (!(stepLength > 0) || walked_ < stepLength) return false;
  walked_ = std::fmod(walked_, stepLength);
  return true;
}

}  // namespace gw
