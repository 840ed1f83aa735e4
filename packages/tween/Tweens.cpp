/*
 * Kills the live rotation tweens that act on the given transform, counting only those not killed
 * before.
 */
#include "packages/tween/Tweens.h"

#include "packages/tween/RotationTween.h"

namespace gw {

int Tweens::Kill(Transform& transform) {
  int stopped = 0;
  for (RotationTween* tween : RotationTween::Live()) {
    if (tween->killed || &tween->tweened() != &transform) continue;
    tween->Kill();
    ++stopped;
  }
  return stopped;
}

}  // namespace gw
