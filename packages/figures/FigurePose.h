#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "packages/figures/FigureBuild.h"

namespace gw {

// What a character is doing at one moment, as the poser needs it. Shares run 0..1.
struct FigureMotion {
  float time = 0;       // seconds, for breathing and idle sway
  float walkPhase = 0;  // radians round the stride cycle
  float pace = 0;       // share of full stride (standing 0, walking at the build's speed 1)
  float attack = -1;    // progress through a blow, or below 0 for none
  float flinch = 0;     // what is left of the recoil from the last hit (1 just hit, 0 over)
  float fall = 0;       // progress of falling dead (1 lying on the ground)
};

// The turn of every joint, relative to its rest tilt, and how the whole figure sits.
struct FigurePose {
  Quaternion hips, torso, head, armL, armR, legL, legR;
  float hipsLift = 0;  // the bob of the stride, metres up
  Quaternion body;     // the whole figure, about its feet
  Vector3 bodyOffset;  // the whole figure's shift from its feet
};

// Turns are Euler degrees about the joint: a positive pitch leans an upright part forward and
// swings a hanging limb back; a positive roll swings a hanging limb out to +x.
FigurePose PoseFigure(const FigureBuild& build, const FigureMotion& motion);

}  // namespace gw
